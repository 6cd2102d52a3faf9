// Language ids, codes and icons.
#include "ui/LanguageEnums.h"

#include "core/ArgumentOutOfRangeException.h"

// Converts between language ids and codes by their position in LanguageKey, and looks up icons by
// id. An id outside the table throws, but an unknown code becomes English and a missing icon an
// empty string.
std::string_view LanguageEnums::GetLanguageKey(LanguageId id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= LanguageKey.size()) throw ArgumentOutOfRangeException("id");
  return LanguageKey[index];
}

LanguageEnums::LanguageId LanguageEnums::GetLanguageId(std::string_view code) {
  for (std::size_t i = 0; i < LanguageKey.size(); ++i) {
    if (LanguageKey[i] == code) return static_cast<LanguageId>(i);
  }
  return LanguageId::English;
}

std::string LanguageIcon::GetIcon(LanguageEnums::LanguageId id) {
  for (const Entry& entry : icons) {
    if (entry.Id == id) return entry.Icon;
  }
  return {};
}
