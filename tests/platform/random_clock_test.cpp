// The seeded random source and the manual wall clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Pins down the two sources that make runs repeatable: random draws and the wall clock. Both are
// reached through static calls and hold state for the whole process, so a test seeds the generator
// before it draws and hands the clock back to the system when it ends. A RandomStream has a
// sequence of its own, and while its Scope object lives, the ordinary Random calls draw from that
// stream instead of the main sequence.
TEST(Random, SameSeedGivesSameDraws) {
  platform::Random::Seed(42);
  const int a = platform::Random::Range(0, 1000000);
  const float b = platform::Random::Range(0.0f, 1.0f);
  platform::Random::Seed(42);
  EXPECT_EQ(a, platform::Random::Range(0, 1000000));
  EXPECT_EQ(b, platform::Random::Range(0.0f, 1.0f));
}

TEST(Random, RangesStayInsideBoundsAndEmptyRangeGivesMinimum) {
  platform::Random::Seed(7);
  for (int i = 0; i < 1000; ++i) {
    const int v = platform::Random::Range(3, 6);
    ASSERT_GE(v, 3);
    // The upper bound of an integer range is excluded, so Range(3, 6) gives 3, 4 or 5.
    ASSERT_LT(v, 6);
  }
  // An empty range (5 to 5) and a reversed one (2.5 to 1.0) both give their first argument.
  EXPECT_EQ(platform::Random::Range(5, 5), 5);
  EXPECT_EQ(platform::Random::Range(2.5f, 1.0f), 2.5f);
}

TEST(Random, DrawsInsideAStreamsScopeLeaveTheMainSequenceAsItWas) {
  std::vector<int> plain;
  platform::Random::Seed(7);
  for (int i = 0; i < 8; ++i) plain.push_back(platform::Random::Range(0, 1000000));

  platform::Random::Seed(7);
  platform::RandomStream stream(42);
  std::vector<int> mixed;
  std::vector<int> fromStream;
  for (int i = 0; i < 8; ++i) {
    mixed.push_back(platform::Random::Range(0, 1000000));
    // The scope opens after the main draw and closes at the end of the turn, so the next turn's
    // first draw is back on the main sequence.
    const platform::RandomStream::Scope scope(stream);
    fromStream.push_back(platform::Random::Range(0, 1000000));
    fromStream.push_back(static_cast<int>(platform::Random::Value() * 1000));
  }
  EXPECT_EQ(mixed, plain);

  // The same seed and salt replay the stream; another salt draws another sequence.
  platform::Random::Seed(7);
  // Random is seeded with 7 again before the streams are made, because a stream depends on that
  // seed as well as on its salt.
  platform::RandomStream again(42);
  platform::RandomStream other(43);
  std::vector<int> replayed;
  std::vector<int> different;
  for (int i = 0; i < 8; ++i) {
    {
      // The inner block ends this scope before the other stream's opens. The two streams take
      // turns, so each must keep its own position between scopes.
      const platform::RandomStream::Scope scope(again);
      replayed.push_back(platform::Random::Range(0, 1000000));
      replayed.push_back(static_cast<int>(platform::Random::Value() * 1000));
    }
    const platform::RandomStream::Scope scope(other);
    different.push_back(platform::Random::Range(0, 1000000));
    different.push_back(static_cast<int>(platform::Random::Value() * 1000));
  }
  EXPECT_EQ(replayed, fromStream);
  EXPECT_NE(different, fromStream);
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
  const platform::UtcTime start = std::chrono::sys_days{std::chrono::year{2030} / 1 / 2};
  platform::Clock::SetManual(start);
  platform::Clock::SetManualLocalOffset(std::chrono::hours{8});
  EXPECT_EQ(platform::Clock::UtcNow(), start);
  platform::Clock::Advance(std::chrono::duration<double>(1.5));
  EXPECT_EQ(platform::Clock::UtcNow() - start, std::chrono::milliseconds(1500));
  EXPECT_EQ(platform::Clock::LocalNow() - platform::Clock::UtcNow(), std::chrono::hours(8));
  // The manual time is shared by the process and would otherwise reach later tests.
  platform::Clock::UseSystem();
  EXPECT_FALSE(platform::Clock::IsManual());
}

}  // namespace
