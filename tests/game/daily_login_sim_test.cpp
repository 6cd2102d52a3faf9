// The simulator script of the login calendar (tests/fixtures/sim/daily_login.sim): two days
// of starts, with the panel's buttons pressed by their widget names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace {

using platform::Json;

TEST(DailyLoginSim, TwoDaysOfStartsUnlockAndClaimOneDayEach) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  GameHost host(options);
  std::ifstream script(std::string(ZORVIK_TEST_DATA_DIR) + "/sim/daily_login.sim");
  ASSERT_TRUE(script.good());
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  ASSERT_EQ(dumps.size(), 4u);

  EXPECT_EQ(dumps[0]["dialog"], "DailyLoginManager");
  EXPECT_EQ(dumps[0]["daily_login"]["days"][0], "Unlock");
  EXPECT_EQ(dumps[1]["daily_login"]["days"][0], "Claim") << "closing claims";
  EXPECT_TRUE(dumps[1]["dialog"].is_null());

  EXPECT_EQ(dumps[2]["daily_login"]["claimDay"], 1);
  EXPECT_EQ(dumps[2]["daily_login"]["days"][1], "Unlock") << "the video failed";
  EXPECT_EQ(dumps[2]["dialog"], "DailyLoginManager");
  EXPECT_EQ(dumps[3]["daily_login"]["days"][1], "Claim");
  EXPECT_EQ(dumps[3]["daily_login"]["days"][2], "Lock");
  EXPECT_TRUE(dumps[3]["dialog"].is_null());
}

}  // namespace
