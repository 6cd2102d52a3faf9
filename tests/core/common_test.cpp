// Countdown texts, the local time stamp and the device flags of Common.
#include "core/Common.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace {

// Checks the helpers of Common that turn seconds into countdown texts, read the local clock and
// hold device flags. The three formats split the same seconds into two, three or four fields; the
// leading field takes what the larger units would have held, so 3725 is 62:05 or 01:02:05.
// Negative input shows as zero.
TEST(CommonTimeText, FieldsPaddedFirstFieldInFull) {
  struct Case {
    int seconds;
    std::string two, three, four;
  };
  const std::vector<Case> cases = {
      {0, "00:00", "00:00:00", "00:00:00:00"},
      {59, "00:59", "00:00:59", "00:00:00:59"},
      {605, "10:05", "00:10:05", "00:00:10:05"},
      {3725, "62:05", "01:02:05", "00:01:02:05"},
      {6000, "100:00", "01:40:00", "00:01:40:00"},
      {90061, "1501:01", "25:01:01", "01:01:01:01"},
      {1000000, "16666:40", "277:46:40", "11:13:46:40"},
      {INT_MAX, "35791394:07", "596523:14:07", "24855:03:14:07"},
      {-5, "00:00", "00:00:00", "00:00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Common::FormatTwoTime(c.seconds), c.two);
    EXPECT_EQ(Common::FormatTime(c.seconds), c.three);
    EXPECT_EQ(Common::FormatDayTime(c.seconds), c.four);
  }
}

TEST(CommonTimeStamp, SecondsToLocalTime) {
  using namespace std::chrono;
  // The extra 1500 ms count as one whole second, since the stamp drops the fraction. The offset of
  // eight hours is added to the UTC seconds.
  platform::Clock::SetManual(sys_days{year{2024} / 1 / 1} + milliseconds(1500));
  platform::Clock::SetManualLocalOffset(hours{8});
  EXPECT_EQ(Common::GetTimeStamp(), 1704067200 + 8 * 3600 + 1);
  // The manual clock is process-wide, so later tests would otherwise see a frozen time.
  platform::Clock::UseSystem();
}

TEST(CommonFlags, ResetClearsEveryFlag) {
  Common::isPostInfo = Common::isPad = Common::isXOrHight = true;
  Common::Reset();
  EXPECT_FALSE(Common::isPostInfo);
  EXPECT_FALSE(Common::isPad);
  EXPECT_FALSE(Common::isXOrHight);
}

}  // namespace
