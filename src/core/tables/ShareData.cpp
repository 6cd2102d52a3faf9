// Share reward table.
#include "core/tables/ShareData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Gives a car level's share reward as a value and a unit, each looked up separately, so a caller
// must ask for both with the same level. Read demands one row for each car level.
double ShareData::GetRewardValue(int level) const {
  const ShareDataProperty* row =
      FindRow(_ShareDataProperties, level, &ShareDataProperty::ItemLevel);
  return row != nullptr ? row->ValueReward : 0;
}

int ShareData::GetRewardUnit(int level) const {
  const ShareDataProperty* row =
      FindRow(_ShareDataProperties, level, &ShareDataProperty::ItemLevel);
  return row != nullptr ? row->UnitReward : 0;
}

void ShareData::Read(TableReader& reader) {
  _ShareDataProperties =
      reader.ReadRows<ShareDataProperty>("_ShareDataProperties", [](RowReader& row) {
        ShareDataProperty property;
        property.ItemLevel = row.Int("ItemLevel");
        // As a loaded value is above 0, a result of 0 from GetRewardValue means that the level has
        // no row.
        property.ValueReward = TableRules::Positive(row, "ValueReward", row.Double("ValueReward"));
        property.UnitReward = TableRules::Unit(row, "UnitReward", row.Int("UnitReward"));
        return property;
      });
  // After a successful load, only levels outside 1 to GameConfig::TotalItem lack a row.
  TableRules::CarLevels(reader, _ShareDataProperties, &ShareDataProperty::ItemLevel, "ItemLevel");
}
