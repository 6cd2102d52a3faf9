// The equipment abilities (permanent level-by-level upgrades) and their keys.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

// Ties each equipment ability to two texts: a lower-case key found by using the id as an index,
// and an enumeration name found by searching Names. The ids therefore have to run from 0 without
// gaps, and a new ability needs an entry in both tables.
struct EquipmentEnums {
  enum class AbilityId : int {
    None = 0,
    IncreaseEarnCoins = 1,
    DiscountBuy = 2,
    MultiRewardCoins = 3,
    DiscountUpgradeItems = 4,
    DiscountUpgradeFood = 5,
    IncreaseEarnFood = 6,
    IncreaseCritAmount = 7,
    IncreaseCritRate = 8,
    IncreaseDamage = 9,
  };

  // One more than the highest id, 9. It sizes EquipmentKey, whose order must follow the ids:
  // DiscountBuy is 2 and finds "discount_buy" in the third place. A key left out at the end would
  // read as an empty text.
  static constexpr int AbilityCount = 10;

  // Indexed by the ability id.
  static constexpr std::array<std::string_view, AbilityCount> EquipmentKey{"none",
                                                                           "increase_earn_coins",
                                                                           "discount_buy",
                                                                           "multi_reward_coins",
                                                                           "discount_upgrade_items",
                                                                           "discount_upgrade_food",
                                                                           "increase_earn_food",
                                                                           "increase_crit_amount",
                                                                           "increase_crit_rate",
                                                                           "increase_damage"};
};

template <>
struct EnumText<EquipmentEnums::AbilityId> {
  using AbilityId = EquipmentEnums::AbilityId;
  // These names differ from the keys above: ParseEnumName accepts "DiscountBuy" but finds nothing
  // for "discount_buy".
  static constexpr std::array<std::pair<std::string_view, AbilityId>, 10> Names{{
      {"None", AbilityId::None},
      {"IncreaseEarnCoins", AbilityId::IncreaseEarnCoins},
      {"DiscountBuy", AbilityId::DiscountBuy},
      {"MultiRewardCoins", AbilityId::MultiRewardCoins},
      {"DiscountUpgradeItems", AbilityId::DiscountUpgradeItems},
      {"DiscountUpgradeFood", AbilityId::DiscountUpgradeFood},
      {"IncreaseEarnFood", AbilityId::IncreaseEarnFood},
      {"IncreaseCritAmount", AbilityId::IncreaseCritAmount},
      {"IncreaseCritRate", AbilityId::IncreaseCritRate},
      {"IncreaseDamage", AbilityId::IncreaseDamage},
  }};
};
