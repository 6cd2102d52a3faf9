// The simulator script of a timed boost across time away (tests/fixtures/sim/boost_away.sim):
// the more-cash boost bought for diamonds keeps running on the wall clock while the game is
// closed, and ends while the player is away.
#include <gtest/gtest.h>

#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

TEST(BoostAwaySim, TheMoreCashBoostRunsOnWhileTheGameIsClosed) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("boost_away.sim");
  ASSERT_EQ(dumps.size(), 3u);

  const int played = dumps[0]["hud"]["boosts"]["more_cash"];
  EXPECT_GT(played, 0) << "bought";
  EXPECT_LT(dumps[0]["player"]["Diamonds"].get<int>(), 100) << "for diamonds";

  // Five minutes away and the six seconds since the start, in whole seconds.
  const int back = dumps[1]["hud"]["boosts"]["more_cash"];
  EXPECT_GE(back, played - 300 - 7);
  EXPECT_LE(back, played - 300 - 5);

  EXPECT_EQ(dumps[2]["hud"]["boosts"]["more_cash"], 0) << "an hour more away ends it";
}

}  // namespace
