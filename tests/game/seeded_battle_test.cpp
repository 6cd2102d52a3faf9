// The seeded battle of tests/fixtures/sim/seeded_battle.sim gives, dump for dump, the fight
// the game gave when the recording was made: the battle's physics and frame loop may get
// faster, never different. Only the fight's parts of a dump are compared (the battle, the
// hearts, the board, the scene and its time), so that a window or a dump field added later
// does not count as a change of the fight. A mismatch names the first dump and field that
// moved and leaves the whole new run beside the test program, to be looked at (or, for a
// wanted change such as new design data, copied over the recording).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

std::vector<Json> Recorded() {
  std::ifstream in(std::string(ZORVIK_TEST_DATA_DIR) + "/sim/seeded_battle.dumps");
  EXPECT_TRUE(in.good()) << "seeded_battle.dumps is missing";
  std::vector<Json> dumps;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) dumps.push_back(Json::parse(line));
  }
  return dumps;
}

// The parts of a dump that the fight decides.
Json Fight(const Json& dump) {
  Json fight = Json::object();
  for (const char* key : {"battle", "hearts", "board", "scene", "time"}) {
    if (dump.contains(key)) fight[key] = dump[key];
  }
  return fight;
}

TEST(SeededBattle, GivesTheRecordedDumps) {
  const std::vector<Json> recorded = Recorded();
  const std::vector<Json> now = testing_support::RunSimFixture("seeded_battle.sim");
  ASSERT_FALSE(recorded.empty());
  // The recording is a real fight: enemies on the field, bullets flying, hearts lost.
  const Json& last = recorded.back();
  EXPECT_FALSE(last["battle"]["enemies"].empty());
  EXPECT_GT(last["battle"]["bullets"].get<int>(), 0);
  EXPECT_LT(last["hearts"].get<int>(), 4);

  bool same = now.size() == recorded.size();
  for (std::size_t i = 0; i < std::min(now.size(), recorded.size()) && same; ++i) {
    if (Fight(now[i]) == Fight(recorded[i])) continue;
    same = false;
    const Json changes = Json::diff(Fight(recorded[i]), Fight(now[i]));
    ADD_FAILURE() << "dump " << i << " differs from the recording; first change: "
                  << changes.front().dump();
  }
  if (same) return;
  std::ofstream out("seeded_battle.dumps.new");
  for (const Json& dump : now) out << dump.dump() << '\n';
  ADD_FAILURE() << now.size() << " dumps against " << recorded.size()
                << " recorded; the new run is in seeded_battle.dumps.new beside the test program";
}

}  // namespace
