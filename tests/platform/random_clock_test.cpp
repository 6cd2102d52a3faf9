// The seeded random source and the manual wall clock.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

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
    ASSERT_LT(v, 6);
  }
  EXPECT_EQ(platform::Random::Range(5, 5), 5);
  EXPECT_EQ(platform::Random::Range(2.5f, 1.0f), 2.5f);
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
  const platform::UtcTime start = std::chrono::sys_days{std::chrono::year{2030} / 1 / 2};
  platform::Clock::SetManual(start);
  platform::Clock::SetManualLocalOffset(std::chrono::hours{8});
  EXPECT_EQ(platform::Clock::UtcNow(), start);
  platform::Clock::Advance(std::chrono::duration<double>(1.5));
  EXPECT_EQ(platform::Clock::UtcNow() - start, std::chrono::milliseconds(1500));
  EXPECT_EQ(platform::Clock::LocalNow() - platform::Clock::UtcNow(), std::chrono::hours(8));
  platform::Clock::UseSystem();
  EXPECT_FALSE(platform::Clock::IsManual());
}

}  // namespace
