// The simulator script of a brand-new player's first session (tests/fixtures/sim/
// first_session.sim): the tutorial from the first frame to its end, the first battle's start
// and the side menu's spotlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;
using testing_support::RunSimFixture;

bool Has(const Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(TutorialSim, ANewPlayerIsLedFromTheFirstFrameToTheFirstBattle) {
  const auto dumps = RunSimFixture("first_session.sim");
  ASSERT_EQ(dumps.size(), 11u);
  EXPECT_EQ(dumps[0]["scene"], "Scene-Init");

  // The purchase steps: starter money, the hand on the purchase button, HUD and board locked.
  const Json& first = dumps[1];
  EXPECT_EQ(first["player"]["Coins"], 1000.0);
  EXPECT_EQ(first["player"]["Diamonds"], 10);
  EXPECT_EQ(first["tutorial"]["key"], "how_to_play_game");
  EXPECT_EQ(first["tutorial"]["step"], "touch_box");
  EXPECT_EQ(first["tutorial"]["hand"]["state"], "press");
  EXPECT_EQ(first["tutorial"]["hand"]["hint"], "点这里买一辆战车");
  EXPECT_TRUE(first["tutorial"]["ui_locked"].get<bool>());
  EXPECT_TRUE(first["tutorial"]["game_locked"].get<bool>());
  EXPECT_FALSE(first["battle"]["IsReady"].get<bool>());
  EXPECT_EQ(dumps[2]["tutorial"]["step"], "touch_box");
  EXPECT_EQ(dumps[2]["board"][3]["node"], (Json{{"level", 1}, {"kind", "car"}}))
      << "the tutorial opened the box";

  // The merge step: both cars out, the hand moving, only the HUD locked. The script's drag
  // joins the cells where seed 1 puts the two purchases.
  const Json& merge = dumps[3];
  ASSERT_EQ(merge["board"][0]["node"], (Json{{"level", 1}, {"kind", "car"}}))
      << "the first purchase landed elsewhere: the script's drag-cell needs new cells";
  ASSERT_EQ(merge["board"][3]["node"], (Json{{"level", 1}, {"kind", "car"}}));
  EXPECT_EQ(merge["tutorial"]["step"], "merge");
  EXPECT_EQ(merge["tutorial"]["hand"]["state"], "moving");
  EXPECT_EQ(merge["tutorial"]["hand"]["hint"], "拖动两辆相同的战车合成新车");
  EXPECT_TRUE(merge["tutorial"]["ui_locked"].get<bool>());
  EXPECT_FALSE(merge["tutorial"]["game_locked"].get<bool>());

  // The showcase of level 2: claims wait for its entrance, then the hand points at the claim.
  const Json& showcase = dumps[4];
  EXPECT_EQ(showcase["dialog"], "UnlockManager");
  EXPECT_EQ(showcase["unlock"]["level"], 2);
  EXPECT_TRUE(showcase["unlock"]["animating"].get<bool>());
  EXPECT_EQ(showcase["tutorial"]["step"], "claim_showcase");
  EXPECT_EQ(showcase["board"][3]["node"]["level"], 2);
  EXPECT_EQ(dumps[5]["tutorial"]["hand"]["state"], "press");
  EXPECT_EQ(dumps[5]["tutorial"]["hand"]["hint"], "新战车到手,点领取收下奖励");
  EXPECT_TRUE(Has(dumps[5]["buttons"], "UnlockManager.ClaimButton"));

  // The car grid: the spotlight leaves only its own button within reach.
  const Json& grid = dumps[6];
  EXPECT_TRUE(grid["dialog"].is_null());
  EXPECT_EQ(grid["tutorial"]["step"], "car_grid");
  EXPECT_EQ(grid["tutorial"]["mask"]["description"], "car_grid");
  EXPECT_EQ(grid["buttons"], Json::array({"TutorialMask.ClickCarGrids"}));
  EXPECT_FALSE(grid["battle"]["IsReady"].get<bool>());

  // The end: saved, the first battle begun and its enemies coming.
  const Json& end = dumps[7];
  EXPECT_TRUE(end["tutorial"]["completed"].get<bool>());
  EXPECT_EQ(end["player"]["TutorialId"][1], 1);
  EXPECT_FALSE(end["tutorial"]["mask"]["shown"].get<bool>());
  EXPECT_TRUE(end["battle"]["IsReady"].get<bool>());
  EXPECT_EQ(end["battle"]["LevelRound"], 1);
  // The merged car and three level-1 cars the end put in the empty cells: no lane is open.
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(end["board"][x]["node"],
              (Json{{"level", x == 3 ? 2 : 1}, {"kind", "car"}}))
        << "column " << x;
  }
  EXPECT_GT(dumps[8]["battle"]["bullets"].get<int>(), 0) << "the shooting row fires";

  // The side menu, the first time it opens: under the spotlight, the rest out of reach.
  const Json& menu = dumps[9];
  EXPECT_EQ(menu["tutorial"]["mask"]["description"], "side_menu");
  EXPECT_TRUE(Has(menu["buttons"], "button_shop"));
  EXPECT_FALSE(Has(menu["buttons"], "buyCarButton"));
  EXPECT_EQ(dumps[10]["tutorial"]["step"], "done");
  EXPECT_FALSE(dumps[10]["tutorial"]["mask"]["shown"].get<bool>());
  EXPECT_TRUE(Has(dumps[10]["buttons"], "buyCarButton"));
}

}  // namespace
