// The one random source of the game; seeded once so that a run can be replayed.
#pragma once

#include <cstdint>

namespace platform {

struct Random {
  static void Seed(std::uint64_t seed);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
};

}  // namespace platform
