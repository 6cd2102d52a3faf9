// The timed buff a reward of the claim path can grant (and that a card of the buff offer
// sells); Box stands for "no buff".
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

enum class BuffType : int { Box = 0, SpeedUP = 1, X5RewardCoins = 2, Damage = 3 };

template <>
struct EnumText<BuffType> {
  static constexpr std::array<std::pair<std::string_view, BuffType>, 4> Names{{
      {"Box", BuffType::Box},
      {"SpeedUP", BuffType::SpeedUP},
      {"X5RewardCoins", BuffType::X5RewardCoins},
      {"Damage", BuffType::Damage},
  }};
};
