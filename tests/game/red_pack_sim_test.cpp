// The simulator script of the red-pack wheel (tests/fixtures/sim/red_pack.sim): the HUD
// opens it, its spin button is pressed by name, and the dump shows balance, wheel and
// cash-out state.
#include <gtest/gtest.h>

#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

TEST(RedPackSim, TheWheelOpensFromTheHudAndClosesWhenItsVideoFails) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("red_pack.sim");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["dialog"], "WheelRedPackManager");
  EXPECT_EQ(dumps[0]["red_pack"]["balance"], "0.50");
  EXPECT_TRUE(dumps[0]["wheel_red_pack"]["open"]);
  EXPECT_EQ(dumps[0]["wheel_red_pack"]["sectors"].size(), 8u);
  const auto& buttons = dumps[0]["buttons"];
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "UIWheelRedPack.spin_button"), buttons.end());
  EXPECT_FALSE(dumps[1]["wheel_red_pack"]["open"]);
  EXPECT_TRUE(dumps[1]["dialog"].is_null());
  EXPECT_EQ(dumps[1]["red_pack"]["fen"], 50);
  EXPECT_FALSE(dumps[2]["cashing"]["linked"]);
  EXPECT_TRUE(dumps[2]["cashing"]["pending"].is_null());
}

}  // namespace
