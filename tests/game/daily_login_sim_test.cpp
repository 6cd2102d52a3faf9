// The simulator script of the login calendar (tests/fixtures/sim/daily_login.sim): two days
// of starts, with the panel's buttons pressed by their widget names.
#include <gtest/gtest.h>

#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

TEST(DailyLoginSim, TwoDaysOfStartsUnlockAndClaimOneDayEach) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("daily_login.sim");
  ASSERT_EQ(dumps.size(), 4u);

  EXPECT_EQ(dumps[0]["dialog"], "DailyLoginManager");
  EXPECT_EQ(dumps[0]["daily_login"]["days"][0], "Unlock");
  EXPECT_EQ(dumps[1]["daily_login"]["days"][0], "Claim") << "closing claims";
  EXPECT_TRUE(dumps[1]["dialog"].is_null());

  EXPECT_EQ(dumps[2]["daily_login"]["claimDay"], 1);
  EXPECT_EQ(dumps[2]["daily_login"]["days"][1], "Unlock") << "the video failed";
  EXPECT_EQ(dumps[2]["dialog"], "DailyLoginManager");
  EXPECT_EQ(dumps[3]["daily_login"]["days"][1], "Claim");
  EXPECT_EQ(dumps[3]["daily_login"]["days"][2], "Lock");
  EXPECT_TRUE(dumps[3]["dialog"].is_null());
}

}  // namespace
