// The simulator script of the lucky wheel (tests/fixtures/sim/lucky_wheel.sim): a diamond spin
// paid through the claim path, the turns that 25 minutes away bring back across a restart and
// a failed video that spends none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

TEST(LuckyWheelSim, ADiamondSpinPaysItsSegmentAndTimeAwayBringsTurnsBack) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("lucky_wheel.sim");
  ASSERT_EQ(dumps.size(), 5u);

  EXPECT_EQ(dumps[0]["dialog"], "WheelLuckyManager");
  EXPECT_EQ(dumps[0]["wheel"]["turns"], 0);
  const Json& buttons = dumps[0]["buttons"];
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "WheelLuckyManager.spin_button"), 0)
      << "no free turn: the free spin cannot be pressed";

  // The wheel stopped in the middle of the drawn segment, five full turns on.
  const Json table = Json::parse(
      std::ifstream(std::string(ZORVIK_SOURCE_DATA_DIR) + "/tables/WheelLuckyData.json"));
  const Json& segments = table["_WheelLuckyProperties"];
  const int span = 360 / static_cast<int>(segments.size());
  const int landed =
      static_cast<int>(dumps[1]["wheel"]["angle"].get<double>()) - 5 * 360 - span / 2;
  ASSERT_EQ(landed % span, 0);
  const Json& prize = segments.at(static_cast<std::size_t>(landed / span));
  const int paidDiamonds = prize["itemType"] == "Diamond" ? prize["amount"].get<int>() : 0;
  EXPECT_EQ(dumps[1]["player"]["Diamonds"], 20 - 5 + paidDiamonds);
  EXPECT_FALSE(dumps[1]["wheel"]["busy"].get<bool>());
  EXPECT_TRUE(dumps[2]["dialog"].is_null()) << "closed";

  EXPECT_EQ(dumps[3]["wheel"]["turns"], 2) << "25 minutes away";
  EXPECT_GE(dumps[3]["wheel"]["next_turn_in"], 595) << "the next one 600 s after the start";
  EXPECT_EQ(dumps[4]["wheel"]["turns"], 2) << "the video failed";
  EXPECT_FALSE(dumps[4]["wheel"]["busy"].get<bool>());
}

}  // namespace
