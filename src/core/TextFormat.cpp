// "{n}" placeholders.
#include "core/TextFormat.h"

#include <charconv>
#include <vector>

// Copies the pattern character by character and, at a placeholder with a valid index, appends the
// argument and jumps to the closing brace. Only the pattern is scanned, so braces inside an
// argument are not expanded.
std::string TextFormat::Format(std::string_view pattern,
                               std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i + 1);
      std::size_t index = 0;
      if (close != std::string_view::npos && close > i + 1) {
        const auto [ptr, ec] =
            std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
        // The number must fill the whole gap between the braces, so "{0:N}" and "{ 0}" are copied
        // as written.
        if (ec == std::errc() && ptr == pattern.data() + close && index < values.size()) {
          out.append(values[index]);
          i = close;
          continue;
        }
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}

std::string TextFormat::Format(std::string_view pattern, long long arg) {
  // The named string keeps the characters alive while the other overload works on a view of them.
  const std::string text = std::to_string(arg);
  return Format(pattern, {text});
}
