// The wave table: what each wave level of a battle level brings (amount, seconds between
// spawns, speed factor), every row at its edges, over many seeds of the one random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "battle/EnemyManager.h"
#include "platform/random.h"

namespace {

struct Range {
  double lo;
  double hi;
};

struct Row {
  int wave;
  int level;
  Range amount;
  Range interval;
  Range speed;
};

// One case per row of the table and per edge of its battle levels. Random parts span their
// whole range; fixed ones have lo == hi.
const Row kRows[] = {
    // Wave 1: up to level 5 RandInt(4L, 7L) clamped to [5L, 30].
    {1, 1, {5, 6}, {1.5, 2.0}, {1, 1}},
    {1, 3, {15, 20}, {1.5, 2.0}, {1, 1}},
    {1, 5, {25, 30}, {1.5, 2.0}, {1, 1}},
    {1, 6, {30, 30}, {1.0, 1.5}, {1, 1}},
    {1, 10, {30, 30}, {1.0, 1.5}, {1, 1}},
    {1, 11, {30, 30}, {0.5, 1.0}, {1, 1}},
    {1, 15, {30, 30}, {0.5, 1.0}, {1, 1}},
    {1, 16, {30, 30}, {0.5, 0.5}, {1, 1}},
    // Wave 2: up to level 5 RandInt(7L, 10L) clamped to [5L, 40].
    {2, 1, {7, 9}, {1.0, 1.5}, {1, 1}},
    {2, 4, {28, 39}, {1.0, 1.5}, {1, 1}},
    {2, 5, {35, 40}, {1.0, 1.5}, {1, 1}},
    {2, 6, {40, 40}, {0.5, 1.0}, {1, 1}},
    {2, 15, {40, 40}, {0.5, 1.0}, {1, 1}},
    {2, 16, {40, 40}, {0.5, 0.5}, {1, 1}},
    // Wave 3.
    {3, 1, {10, 10}, {0.25, 0.5}, {1, 1}},
    {3, 15, {100, 100}, {0.25, 0.5}, {1, 1}},
    {3, 16, {100, 100}, {0.25, 0.5}, {1, 1.5}},
    {3, 20, {100, 100}, {0.25, 0.5}, {1, 1.5}},
    {3, 21, {100, 100}, {0.25, 0.5}, {1, 2}},
    // Wave 4: above level 20 RandInt(10L, 20L) clamped to [5L, 100], the low bound winning.
    {4, 7, {70, 70}, {0.25, 0.5}, {1, 1.5}},
    {4, 20, {150, 150}, {0.25, 0.5}, {1, 1.5}},
    {4, 21, {105, 105}, {0.25, 0.5}, {1, 3}},
    {4, 30, {150, 150}, {0.25, 0.5}, {1, 3}},
    // The boss wave and anything else.
    {5, 1, {1, 1}, {0.5, 0.5}, {1, 1}},
    {5, 40, {1, 1}, {0.5, 0.5}, {1, 1}},
    {0, 3, {1, 1}, {0.5, 0.5}, {1, 1}},
    {6, 3, {1, 1}, {0.5, 0.5}, {1, 1}},
};

struct Seen {
  double lo = std::numeric_limits<double>::max();
  double hi = std::numeric_limits<double>::lowest();
  void Add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

void ExpectCovers(const char* what, const Row& row, const Range& range, const Seen& seen) {
  SCOPED_TRACE(testing::Message() << what << " of wave " << row.wave << " at level " << row.level);
  EXPECT_GE(seen.lo, range.lo - 1e-6);
  EXPECT_LE(seen.hi, range.hi + 1e-6);
  // The draws reach both ends of a random range (within a tenth of its width) ...
  const double slack = (range.hi - range.lo) * 0.1 + 1e-6;
  EXPECT_LE(seen.lo, range.lo + slack);
  EXPECT_GE(seen.hi, range.hi - slack);
}

TEST(WaveTableTest, EveryRowStaysWithinItsRangeAndCoversIt) {
  constexpr int kSeeds = 400;
  for (const Row& row : kRows) {
    Seen amount;
    Seen interval;
    Seen speed;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      platform::Random::Seed(static_cast<std::uint64_t>(seed));
      const auto wave = EnemyManager::GetEnemyAmount(row.wave, row.level);
      amount.Add(wave.amount);
      interval.Add(wave.interval);
      speed.Add(wave.speed);
    }
    ExpectCovers("amount", row, row.amount, amount);
    ExpectCovers("interval", row, row.interval, interval);
    ExpectCovers("speed", row, row.speed, speed);
  }
}

TEST(WaveTableTest, TheSameSeedDrawsTheSameWave) {
  for (const Row& row : kRows) {
    platform::Random::Seed(99);
    const auto first = EnemyManager::GetEnemyAmount(row.wave, row.level);
    platform::Random::Seed(99);
    const auto again = EnemyManager::GetEnemyAmount(row.wave, row.level);
    EXPECT_EQ(first.amount, again.amount);
    EXPECT_EQ(first.interval, again.interval);
    EXPECT_EQ(first.speed, again.speed);
  }
}

}  // namespace
