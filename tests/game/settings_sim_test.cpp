// The simulator script of the settings window (tests/fixtures/sim/settings.sim): every
// button of the settings window and of the language picker is pressed by its widget name.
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

TEST(SettingsSim, EveryButtonOfTheSettingsAndLanguageWindowsIsPressedByName) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  GameHost host(options);
  std::ifstream script(std::string(ZORVIK_TEST_DATA_DIR) + "/sim/settings.sim");
  ASSERT_TRUE(script.good());
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["dialog"], "SettingManager");
  // The page buttons have no address in the shipped settings: the bar says they come soon.
  EXPECT_EQ(dumps[1]["message_channels"]["message"], "敬请期待");
  EXPECT_EQ(dumps[2]["dialog"], "UILanguageManager");
  EXPECT_TRUE(dumps[3]["dialog"].is_null());
}

}  // namespace
