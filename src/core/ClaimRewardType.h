// What a reward pays when it goes through the single claim path of the board.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

// Tells the kinds of reward apart by number and by name, the names being read through
// ParseEnumName and EnumName.
enum class ClaimRewardType : int {
  None = 0,
  Diamond = 1,
  Coin = 2,
  Car = 3,
  Item = 4,
  Upgrade = 5,
  Buff = 6,
  Wheel = 7,
  RedPack = 8,
  WheelDouble = 9,
};

template <>
struct EnumText<ClaimRewardType> {
  // The size has to equal the number of rows: a spare slot would hold an empty name with value 0,
  // and ParseEnumName would then turn an empty text into None.
  static constexpr std::array<std::pair<std::string_view, ClaimRewardType>, 10> Names{{
      {"None", ClaimRewardType::None},
      {"Diamond", ClaimRewardType::Diamond},
      {"Coin", ClaimRewardType::Coin},
      {"Car", ClaimRewardType::Car},
      {"Item", ClaimRewardType::Item},
      {"Upgrade", ClaimRewardType::Upgrade},
      {"Buff", ClaimRewardType::Buff},
      {"Wheel", ClaimRewardType::Wheel},
      {"RedPack", ClaimRewardType::RedPack},
      {"WheelDouble", ClaimRewardType::WheelDouble},
  }};
};
