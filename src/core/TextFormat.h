// Composite formatting of the game's texts: "{0}", "{1}", ... are replaced by the arguments
// in order; an index without an argument is left as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct TextFormat {
  static std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
  static std::string Format(std::string_view pattern, long long arg);
};
