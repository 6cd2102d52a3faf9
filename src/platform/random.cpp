// A single mt19937_64 behind the game's random calls, and the streams that stand in for it
// inside their scopes.
#include "platform/random.h"

#include <random>

namespace platform {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x5eed5eedULL;

std::mt19937_64& MainEngine() {
  static std::mt19937_64 engine{kDefaultSeed};
  return engine;
}

std::uint64_t& LastSeed() {
  static std::uint64_t seed = kDefaultSeed;
  return seed;
}

// The engine Random's calls draw from: the main one, or a stream's inside its scope.
std::mt19937_64*& Current() {
  static std::mt19937_64* current = nullptr;
  return current;
}

std::mt19937_64& Engine() { return Current() ? *Current() : MainEngine(); }

}  // namespace

struct RandomStream::Engine {
  std::mt19937_64 engine;
};

RandomStream::RandomStream(std::uint64_t salt) : engine_(std::make_unique<Engine>()) {
  const auto low = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
  const auto high = [](std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); };
  std::seed_seq seeds{low(LastSeed()), high(LastSeed()), low(salt), high(salt)};
  engine_->engine.seed(seeds);
}

RandomStream::~RandomStream() {
  if (Current() == &engine_->engine) Current() = nullptr;
}

RandomStream::Scope::Scope(RandomStream& stream) : previous_(Current()) {
  Current() = &stream.engine_->engine;
}

RandomStream::Scope::~Scope() { Current() = static_cast<std::mt19937_64*>(previous_); }

void Random::Seed(std::uint64_t seed) {
  LastSeed() = seed;
  MainEngine().seed(seed);
}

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
