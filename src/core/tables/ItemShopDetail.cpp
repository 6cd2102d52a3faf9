// Shop bar table.
#include "core/tables/ItemShopDetail.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Loads the shop bars per car level and answers for a whole row or for a single bar. Fill reads a
// bar value and rejects one outside 0 to 1. GetItem falls back to the last row for higher levels,
// while the single-bar getters want the exact level.
float Fill(RowReader& row, std::string_view field) {
  const float value = row.Float(field);
  // An earlier error of the row is kept by asking Failed first. The limits themselves pass: 1 is a
  // full bar, 1.2 fails.
  if (!row.Failed() && (value < 0 || value > 1)) row.Fail(field, "expected a fill from 0 to 1");
  return value;
}

}  // namespace

const ItemShopDetail::ItemShopProperty* ItemShopDetail::GetItem(int item_level) const {
  if (const ItemShopProperty* row =
          FindRow(_ItemShopProperties, item_level, &ItemShopProperty::Level)) {
    return row;
  }
  // Works only while the last row has the highest level. If that is 30, level 31 gets the row of
  // 30 here, but GetSpeed(31) gives 0.
  if (!_ItemShopProperties.empty() && item_level > _ItemShopProperties.back().Level) {
    return &_ItemShopProperties.back();
  }
  return nullptr;
}

// A stored fill may be 0 too, so the result does not tell a missing row from an empty bar.
float ItemShopDetail::GetSpeed(int item_level) const {
  const ItemShopProperty* row = FindRow(_ItemShopProperties, item_level, &ItemShopProperty::Level);
  return row != nullptr ? row->Speed : 0;
}

float ItemShopDetail::GetEarning(int item_level) const {
  const ItemShopProperty* row = FindRow(_ItemShopProperties, item_level, &ItemShopProperty::Level);
  return row != nullptr ? row->Earning : 0;
}

float ItemShopDetail::GetDamage(int item_level) const {
  const ItemShopProperty* row = FindRow(_ItemShopProperties, item_level, &ItemShopProperty::Level);
  return row != nullptr ? row->Damage : 0;
}

void ItemShopDetail::Read(TableReader& reader) {
  _ItemShopProperties =
      reader.ReadRows<ItemShopProperty>("_ItemShopProperties", [](RowReader& row) {
        ItemShopProperty property;
        property.Level = row.Int("Level");
        property.Speed = Fill(row, "Speed");
        property.Earning = Fill(row, "Earning");
        property.Damage = Fill(row, "Damage");
        return property;
      });
  TableRules::CarLevels(reader, _ItemShopProperties, &ItemShopProperty::Level, "Level");
}
