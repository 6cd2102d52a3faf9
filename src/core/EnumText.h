// Names of the game's enumerations as the design tables write them, and the lookups both ways.
// Each enumeration gives EnumText a table of its (name, value) pairs.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

template <class E>
struct EnumText;

template <class E>
std::optional<E> ParseEnumName(std::string_view name) {
  for (const auto& [text, value] : EnumText<E>::Names) {
    if (text == name) return value;
  }
  return std::nullopt;
}

// The empty text for a value without a name (ids that the game only uses by number).
template <class E>
std::string_view EnumName(E value) {
  for (const auto& [text, named] : EnumText<E>::Names) {
    if (named == value) return text;
  }
  return {};
}
