// Reward list table.
#include "core/tables/RewardData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Loads a reward list and finds its entries by Index. Read passes each row through FromRow and
// then refuses a repeated Index, so a lookup has one possible match. Faults are recorded in the
// reader, not thrown: FromRow still returns a reward, possibly with default values, so the
// reader's state decides whether the table is usable.
GameRewardProperty GameRewardProperty::FromRow(RowReader& row) {
  GameRewardProperty reward;
  reward.Index = row.Int("Index");
  reward.itemIcon = TableRules::Icon(row, "itemIcon");
  reward.itemType = row.Enum<ClaimRewardType>("itemType");
  reward._name = row.String("_name");
  reward.desc = row.String("desc");
  reward.UpEquipment = row.Enum<EquipmentEnums::AbilityId>("UpEquipment");
  reward.buffType = row.Enum<BuffType>("buffType");
  reward.amount = TableRules::AtLeast(row, "amount", row.Int("amount"), 0);
  reward.amountunin = TableRules::Unit(row, "amountunin", row.Int("amountunin"));
  if (!row.Failed() && reward.itemType == ClaimRewardType::Upgrade &&
      reward.UpEquipment == EquipmentEnums::AbilityId::None) {
    row.Fail("UpEquipment", "an Upgrade reward needs an ability");
  }
  return reward;
}

const GameRewardProperty* RewardData::GetRewardData(int index) const {
  // The pointer leads into the vector and dangles once Read replaces the rows.
  return FindRow(_CurrencyProperties, index, &GameRewardProperty::Index);
}

void RewardData::Read(TableReader& reader) {
  _CurrencyProperties =
      reader.ReadRows<GameRewardProperty>("_CurrencyProperties", &GameRewardProperty::FromRow);
  // Only repeats are refused; Index may have gaps and come in any order.
  TableRules::Unique(reader, _CurrencyProperties, &GameRewardProperty::Index, "Index");
}
