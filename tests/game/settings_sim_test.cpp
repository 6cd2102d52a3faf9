// The simulator script of the settings window (tests/fixtures/sim/settings.sim): every
// button of the settings window and of the language picker is pressed by its widget name.
#include <gtest/gtest.h>

#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

TEST(SettingsSim, EveryButtonOfTheSettingsAndLanguageWindowsIsPressedByName) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("settings.sim");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["dialog"], "SettingManager");
  // The page buttons have no address in the shipped settings: the bar says they come soon.
  EXPECT_EQ(dumps[1]["message_channels"]["message"], "敬请期待");
  EXPECT_EQ(dumps[2]["dialog"], "UILanguageManager");
  EXPECT_TRUE(dumps[3]["dialog"].is_null());
}

}  // namespace
