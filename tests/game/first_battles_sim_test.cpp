// The simulator script of a new player's first three battle levels (tests/fixtures/sim/
// first_battles.sim): the tutorial's end leaves no lane of the shooting row open, and a player
// who only follows it and takes each plain continue wins levels 1, 2 and 3.
#include <gtest/gtest.h>

#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

TEST(FirstBattlesSim, ANewPlayerWhoFollowsTheTutorialWinsTheFirstThreeLevels) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("first_battles.sim");
  ASSERT_EQ(dumps.size(), 4u);

  const Json& start = dumps[0];
  EXPECT_TRUE(start["tutorial"]["completed"].get<bool>());
  EXPECT_TRUE(start["battle"]["IsReady"].get<bool>());
  int shooting = 0;
  for (const Json& cell : start["board"]) {
    if (cell["y"] == 0 && cell["node"].is_object()) ++shooting;
  }
  EXPECT_EQ(shooting, 4) << "every lane of the shooting row is covered";

  for (int won = 1; won <= 3; ++won) {
    SCOPED_TRACE(won);
    const Json& dump = dumps[static_cast<std::size_t>(won)];
    EXPECT_EQ(dump["battle"]["LevelRound"], won + 1) << "battle level " << won << " won";
    EXPECT_GT(dump["hearts"].get<int>(), 0);
    EXPECT_TRUE(dump["battle"]["flow"]["restart_panel"].is_null()) << "never lost";
  }
}

}  // namespace
