// The one random source of the game; seeded once so that a run can be replayed.
#pragma once

#include <cstdint>
#include <memory>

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

// A random stream of its own, seeded from the game's seed and a salt of the feature that
// owns it. While a Scope of it lives, Random's calls draw from the stream instead of the
// main sequence, so a feature that draws only inside its scopes leaves every other draw of
// a seeded run as it was.
class RandomStream {
 public:
  // Seeded from the seed last given to Random::Seed.
  explicit RandomStream(std::uint64_t salt);
  ~RandomStream();
  RandomStream(const RandomStream&) = delete;
  RandomStream& operator=(const RandomStream&) = delete;

  class Scope {
   public:
    explicit Scope(RandomStream& stream);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    void* previous_;
  };

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace platform
