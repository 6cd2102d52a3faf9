// Car icon table.
#include "core/tables/ItemNodeImage.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Maps a car level to its icon name. There is no fallback to a neighbouring level: a level without
// its own row gives null, and a found pointer lasts until the next Read.
const std::string* ItemNodeImage::GetIcon(int level) const {
  const ItemImageProperty* row = FindRow(_Item, level, &ItemImageProperty::Level);
  return row != nullptr ? &row->Icon : nullptr;
}

void ItemNodeImage::Read(TableReader& reader) {
  _Item = reader.ReadRows<ItemImageProperty>("_Item", [](RowReader& row) {
    ItemImageProperty property;
    property.Level = row.Int("Level");
    property.Icon = TableRules::Icon(row, "Icon");
    return property;
  });
  TableRules::CarLevels(reader, _Item, &ItemImageProperty::Level, "Level");
}
