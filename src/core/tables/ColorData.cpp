// Lane colour table.
#include "core/tables/ColorData.h"

#include <string>

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Turns the table's colour texts into four bytes each and answers a lane's colour by its exact
// level. ReadColor parses one field with HexDigit, whose -1 marks a character that is no hex digit
// in either case.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

ColorData::Color ReadColor(RowReader& row, std::string_view field) {
  const std::string text = row.String(field);
  ColorData::Color color;
  // Leaves the failure already recorded as it is, without adding a format error for the same
  // field.
  if (row.Failed()) return color;
  std::uint8_t channels[4] = {};
  // The length is tested first, so the loop can index up to text[8].
  bool valid = text.size() == 9 && text[0] == '#';
  for (std::size_t i = 0; valid && i < 4; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    valid = high >= 0 && low >= 0;
    // In "#FF8000FF" the step i = 1 reads '8' and '0', giving 8 * 16 + 0 = 128 for green. After a
    // bad digit the byte stored here is not used.
    channels[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (!valid) {
    row.Fail(field, "expected a colour \"#RRGGBBAA\"");
    return color;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

ColorData::Color ColorData::GetColor(int level) const {
  const ColorProperty* row = FindRow(_ColorProperties, level, &ColorProperty::Level);
  return row != nullptr ? row->Color : ColorData::Color{};
}

void ColorData::Read(TableReader& reader) {
  _ColorProperties = reader.ReadRows<ColorProperty>("_ColorProperties", [](RowReader& row) {
    ColorProperty property;
    property.Level = row.Int("Level");
    property.Color = ReadColor(row, "Color");
    return property;
  });
  TableRules::CarLevels(reader, _ColorProperties, &ColorProperty::Level, "Level");
}
