// The seeded battle of tests/fixtures/sim/seeded_battle.sim gives, dump for dump, what the
// game gave when the recording was made: the battle's physics and frame loop may get faster,
// never different. The recording comes from the dev preset, which runs the tests; g++'s
// release build still plays the same seed differently, so there the test is skipped. A
// mismatch names the first dump and field that moved and leaves the whole new run beside
// the test program, to be looked at (or, for a wanted change, copied over the recording).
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

TEST(SeededBattle, GivesTheRecordedDumps) {
#ifdef NDEBUG
  GTEST_SKIP() << "the recording belongs to the dev preset's build";
#endif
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
    if (now[i] == recorded[i]) continue;
    same = false;
    const Json changes = Json::diff(recorded[i], now[i]);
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
