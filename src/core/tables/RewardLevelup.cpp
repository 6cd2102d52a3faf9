// Level-up reward table.
#include "core/tables/RewardLevelup.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Finds what a player level pays, falling back to the last row when no row matches. Read makes the
// levels run from 1 without gaps, so with 10 rows level 15 gets row 10, and so does level 0.
const RewardLevelup::RewardLevelUpProperty* RewardLevelup::GetReward(int level) const {
  if (const RewardLevelUpProperty* row =
          FindRow(RewardLevelUpProperties, level, &RewardLevelUpProperty::Level)) {
    return row;
  }
  return RewardLevelUpProperties.empty() ? nullptr : &RewardLevelUpProperties.back();
}

void RewardLevelup::Read(TableReader& reader) {
  RewardLevelUpProperties =
      reader.ReadRows<RewardLevelUpProperty>("RewardLevelUpProperties", [](RowReader& row) {
        RewardLevelUpProperty property;
        property.Level = row.Int("Level");
        property.diamond_reward =
            TableRules::AtLeast(row, "diamond_reward", row.Int("diamond_reward"), 0);
        // The minimum is written 0.0f because AtLeast takes the value and the minimum as one type.
        property.coins_reward =
            TableRules::AtLeast(row, "coins_reward", row.Float("coins_reward"), 0.0f);
        property.coins_unit_reward =
            TableRules::Unit(row, "coins_unit_reward", row.Int("coins_unit_reward"));
        return property;
      });
  // No last level is given, so the table may end anywhere.
  TableRules::Levels(reader, RewardLevelUpProperties, &RewardLevelUpProperty::Level, "Level", 1);
}
