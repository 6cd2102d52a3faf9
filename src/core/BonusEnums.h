// The kinds of bonus currency that cross the screen.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

// Numbers the bonus kinds and pairs each with its text, which lets ParseEnumName and EnumName
// convert both ways. A new kind also needs a row in Names, or EnumName returns the empty text for
// it.
struct BonusEnums {
  enum class BonusId : int {
    None = 0,
    X5RewardCoins = 1,
    RandomBox = 2,
    FreeDiamonds = 3,
    FreeCash = 4,
    X5Cash = 5,
  };
};

template <>
struct EnumText<BonusEnums::BonusId> {
  using BonusId = BonusEnums::BonusId;
  static constexpr std::array<std::pair<std::string_view, BonusId>, 6> Names{{
      {"None", BonusId::None},
      {"X5RewardCoins", BonusId::X5RewardCoins},
      {"RandomBox", BonusId::RandomBox},
      {"FreeDiamonds", BonusId::FreeDiamonds},
      {"FreeCash", BonusId::FreeCash},
      {"X5Cash", BonusId::X5Cash},
  }};
};
