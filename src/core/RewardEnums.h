// The kinds of reward that missions and reward badges show.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

// Pairs each reward id with its text through an EnumText specialization, listed in the order of
// the enum values.
struct RewardEnums {
  enum class RewardId : int {
    X5RewardCoins = 0,
    Diamonds = 1,
    SpeedUp = 2,
    Box = 3,
    Cash = 4,
    RedPack = 5,
    WheelDouble = 6,
  };
};

template <>
struct EnumText<RewardEnums::RewardId> {
  using RewardId = RewardEnums::RewardId;
  // A new id needs a row here and a higher count. Too low a count does not compile; too high a one
  // adds an entry with empty text and value 0.
  static constexpr std::array<std::pair<std::string_view, RewardId>, 7> Names{{
      {"X5RewardCoins", RewardId::X5RewardCoins},
      {"Diamonds", RewardId::Diamonds},
      {"SpeedUp", RewardId::SpeedUp},
      {"Box", RewardId::Box},
      {"Cash", RewardId::Cash},
      {"RedPack", RewardId::RedPack},
      {"WheelDouble", RewardId::WheelDouble},
  }};
};
