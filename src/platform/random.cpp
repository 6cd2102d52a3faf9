// A single mt19937_64 behind the game's random calls.
#include "platform/random.h"

#include <random>

namespace platform {
namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine{0x5eed5eedULL};
  return engine;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace platform
