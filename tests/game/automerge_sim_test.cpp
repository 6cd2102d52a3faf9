// The simulator script of auto-merge and the small panels (tests/fixtures/sim/automerge.sim).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

int CarsOfLevel(const Json& dump, int level) {
  int count = 0;
  for (const Json& cell : dump["board"]) {
    // An empty cell has a null node, so that is ruled out before the level is read.
    if (!cell["node"].is_null() && cell["node"]["level"] == level) ++count;
  }
  return count;
}

// Looks the name up in the dump's list of lit buttons; a button not listed counts as unlit.
bool Lit(const Json& dump, const std::string& button) {
  const Json& lit = dump["red_dots"]["lit"];
  return std::find(lit.begin(), lit.end(), button) != lit.end();
}

TEST(AutomergeSim, SavedTimeResumesTheLoopMergesBuyingCapsAndThePanelsAnswer) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("automerge.sim");
  // The dumps are read by position, in the order the script makes them, so a wrong count must end
  // the test before any indexing.
  ASSERT_EQ(dumps.size(), 6u);
  const Json& resumed = dumps[0];
  EXPECT_TRUE(resumed["automerge"]["running"].get<bool>());
  // Together with the next check this accepts 43 to 45 seconds, leaving room for the countdown to
  // have run a little.
  EXPECT_LE(resumed["automerge"]["seconds"].get<int>(), 45);
  EXPECT_GE(resumed["automerge"]["seconds"].get<int>(), 43);

  const Json& merged = dumps[1];
  EXPECT_EQ(CarsOfLevel(merged, 30), 2) << "two level-30 cars stay";
  // No level-4 car left and a single level-5 car are the trace of a merge.
  EXPECT_EQ(CarsOfLevel(merged, 4), 0);
  EXPECT_EQ(CarsOfLevel(merged, 5), 1);

  const Json& bought = dumps[2];
  EXPECT_EQ(bought["automerge"]["seconds"], 120) << "filled to the cap, not added";
  EXPECT_EQ(bought["player"]["TotalTimeAutom"], 120);
  // Only an upper bound, so the test shows that diamonds were spent without fixing the price.
  EXPECT_LT(bought["player"]["Diamonds"].get<int>(), 200);

  // The mail's spin notice opens the wheel; up to level 3 it lights no spin badge.
  const Json& mailed = dumps[3];
  EXPECT_EQ(mailed["dialog"], "WheelLuckyManager");
  EXPECT_FALSE(mailed["red_dots"]["spin"].get<bool>());
  EXPECT_FALSE(Lit(mailed, "gameobject_icon_lucky_wheel"));

  EXPECT_EQ(dumps[4]["dialog"], "LeaderboardManager");
  EXPECT_TRUE(dumps[5]["dialog"].is_null());
}

}  // namespace
