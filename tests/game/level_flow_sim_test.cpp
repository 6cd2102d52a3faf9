// The simulator scripts of a won and a lost battle level (tests/fixtures/sim), run against a
// real game host: their dumps before and after each step of the level's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;
using testing_support::RunSimFixture;

// (battle level, wave level, hearts) of a dump.
std::tuple<int, int, int> Battle(const Json& dump) {
  return {dump["battle"]["LevelRound"], dump["battle"]["wave_level"], dump["hearts"]};
}

TEST(LevelFlowSim, AWonLevelOpensTheVictoryPopupAndItsContinueStartsTheNextLevel) {
  const auto dumps = RunSimFixture("won_level.sim");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(Battle(dumps[0]), std::make_tuple(1, 1, 4));
  EXPECT_EQ(dumps[1]["dialog"], "LevelCompletion");
  EXPECT_EQ(dumps[1]["player"]["LevelRound"], 2);
  const auto& messages = dumps[1]["messages"];
  EXPECT_NE(std::find(messages.begin(), messages.end(), "闯关成功!"), messages.end());
  EXPECT_TRUE(dumps[2]["dialog"].is_null());
  EXPECT_EQ(Battle(dumps[2]), std::make_tuple(2, 1, 4));
  EXPECT_TRUE(dumps[2]["battle"]["IsReady"].get<bool>());
}

TEST(LevelFlowSim, ALostLevelOffersTheRevivalOnceAndIsPlayedAgainFromItsFirstWave) {
  const auto dumps = RunSimFixture("lost_level.sim");
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_EQ(Battle(dumps[0]), std::make_tuple(30, 1, 4));
  // The last heart went in wave level 3: the offer is open and used up for this level.
  EXPECT_EQ(dumps[1]["dialog"], "RevivalManager");
  EXPECT_EQ(dumps[1]["hearts"], 0);
  EXPECT_GE(dumps[1]["battle"]["wave_level"].get<int>(), 3);
  EXPECT_TRUE(dumps[1]["battle"]["flow"]["onShowRevival"].get<bool>());
  // Declined: the game-over overlay, then the restart panel in its place (the two never
  // show over each other); the level is not lowered.
  EXPECT_TRUE(dumps[2]["dialog"].is_null());
  EXPECT_TRUE(dumps[2]["battle"]["flow"]["game_over"].get<bool>());
  EXPECT_TRUE(dumps[2]["battle"]["flow"]["restart_panel"].is_null());
  EXPECT_FALSE(dumps[3]["battle"]["flow"]["game_over"].get<bool>());
  EXPECT_EQ(dumps[3]["battle"]["flow"]["restart_panel"], "准备好重新闯关了吗?");
  EXPECT_TRUE(dumps[3]["battle"]["enemies"].empty());
  EXPECT_EQ(dumps[3]["player"]["LevelRound"], 30);
  // Replayed from wave level 1 with full hearts and a fresh offer.
  EXPECT_EQ(Battle(dumps[4]), std::make_tuple(30, 1, 4));
  EXPECT_FALSE(dumps[4]["battle"]["flow"]["onShowRevival"].get<bool>());
  EXPECT_TRUE(dumps[4]["battle"]["IsReady"].get<bool>());
}

}  // namespace
