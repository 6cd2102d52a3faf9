// A list of rewards paid through the claim path (the daily login calendar is one).
#pragma once

#include <string>
#include <vector>

#include "core/BuffType.h"
#include "core/ClaimRewardType.h"
#include "core/EquipmentEnums.h"

class RowReader;
class TableReader;

struct GameRewardProperty {
  int Index = 0;
  std::string itemIcon;
  ClaimRewardType itemType = ClaimRewardType::None;
  std::string _name;
  std::string desc;
  // The ability an Upgrade reward raises.
  EquipmentEnums::AbilityId UpEquipment = EquipmentEnums::AbilityId::None;
  BuffType buffType = BuffType::Box;
  int amount = 0;
  // Unit of `amount` as a big amount.
  int amountunin = 0;

  static GameRewardProperty FromRow(RowReader& row);
};

struct RewardData {
  std::vector<GameRewardProperty> _CurrencyProperties;

  // The reward whose Index equals `index`, or null.
  const GameRewardProperty* GetRewardData(int index) const;

  void Read(TableReader& reader);
};
