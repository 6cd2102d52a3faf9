// The kinds of badge a button can carry.
#pragma once

namespace RedDot {

enum class RedDotType {
  None = 0,
  All = 1,
  Mission = 2,
  Spin = 3,
  Leaderboard = 4,
  Diamonds = 5,
  Coin = 6
};

}  // namespace RedDot
