// The simulator script of one round of the free-drag shooting mode (tests/fixtures/sim), run
// against a real game host in that mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;
using testing_support::RunSimFixture;

bool Reachable(const Json& dump, const char* widget) {
  const Json& buttons = dump["buttons"];
  return std::find(buttons.begin(), buttons.end(), widget) != buttons.end();
}

TEST(ShootingSim, ARoundIsPlayedLostAndItsBestScoreSurvivesANewRoundAndARelaunch) {
  const auto dumps = RunSimFixture("shooting_round.sim",
                                   [](GameHostOptions& options) { options.mode = "shooting"; });
  ASSERT_EQ(dumps.size(), 5u);
  for (const Json& dump : dumps) EXPECT_EQ(dump["scene"], "Scene-Mode");

  // Dragged one unit left, keeping its height.
  const Json& dragged = dumps[0]["shooting"];
  EXPECT_NEAR(dragged["car"]["x"].get<double>(), -1.0, 1e-4);
  EXPECT_NEAR(dragged["car"]["y"].get<double>(), -4.0, 1e-4);
  EXPECT_FALSE(dragged["bullets"].empty());

  // The first formations come and some of them are shot down.
  const Json& playing = dumps[1]["shooting"];
  EXPECT_FALSE(playing["round_over"].get<bool>());
  EXPECT_GT(playing["score"].get<int>(), 0);
  EXPECT_GE(playing["waves"].get<int>(), 1);
  EXPECT_FALSE(Reachable(dumps[1], "UIShootingMode.button_restart"));

  // Hit: the car is gone, the round is over and its score is the new best.
  const Json& over = dumps[2]["shooting"];
  EXPECT_TRUE(over["round_over"].get<bool>());
  EXPECT_TRUE(over["car"].is_null());
  const int score = over["score"];
  EXPECT_GE(score, playing["score"].get<int>());
  EXPECT_EQ(over["best_score"], score);
  EXPECT_TRUE(over["new_best"].get<bool>());
  EXPECT_TRUE(Reachable(dumps[2], "UIShootingMode.button_restart"));

  // A new round from the end panel, and a relaunch: the car is back, the score starts at 0,
  // the best stays.
  for (const Json* dump : {&dumps[3], &dumps[4]}) {
    const Json& fresh = (*dump)["shooting"];
    EXPECT_FALSE(fresh["round_over"].get<bool>());
    EXPECT_FALSE(fresh["car"].is_null());
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_EQ(fresh["best_score"], score);
  }
}

}  // namespace
