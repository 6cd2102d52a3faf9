// The languages the game knows by id and code, and the icon of each for the picker.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct LanguageEnums {
  enum class LanguageId : int { English = 0 };
  static constexpr std::array<std::string_view, 1> LanguageKey = {"en"};

  static std::string_view GetLanguageKey(LanguageId id);
  // The index of the code in LanguageKey, English when it is not there.
  static LanguageId GetLanguageId(std::string_view code);
  // Whatever the device's language, the game's texts are those of the first code.
  static std::string_view GetLanguageDevice() { return LanguageKey[0]; }
  static std::string_view GetLanguageSupportDefault() { return LanguageKey[0]; }
};

struct LanguageIcon {
  struct Entry {
    LanguageEnums::LanguageId Id;
    const char* Icon;
  };
  // The front end draws no flags yet: no language has an icon of its own.
  static constexpr std::array<Entry, 0> icons = {};

  // The sprite of the first entry of `id`, or empty.
  static std::string GetIcon(LanguageEnums::LanguageId id);
};
