// Scripted battles: four cars placed in the shooting row through the save, then the game left
// to run. Strong cars clear battle level 1 wave by wave up to its boss and go on to level 2;
// level-1 cars let enemies reach the line, where they break and cost hearts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace {

// The dumps of a game whose shooting row holds cars of `level`, four times a second for
// `seconds` (often enough to see a boss between its arrival on screen and its fall to strong
// cars). The victory popup is closed with its plain continue as soon as it can be.
std::vector<platform::Json> PlayWithShootingRow(int level, int seconds) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  GameHost host(options);
  std::string script =
      "set-pref TutorialId-1 int 1\nset-pref LoginTime string 01/01/2100 00:00:00\n";
  for (int x = 0; x < 4; ++x) {
    script += "set-pref ItemStatic-" + std::to_string(x) + "-0 int " + std::to_string(level) + "\n";
  }
  script += "restart\nwait 6\n";
  std::istringstream in(script);
  std::ostringstream out;
  const auto result = SimScript::Run(host, in, out);
  EXPECT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
  std::vector<platform::Json> dumps;
  for (int i = 0; i < seconds * 4; ++i) {
    host.Advance(0.25);
    dumps.push_back(host.Dump());
    const auto& buttons = dumps.back()["buttons"];
    const std::string next = "LevelCompletion.Buttons1";
    if (std::find(buttons.begin(), buttons.end(), next) != buttons.end()) {
      std::string error;
      EXPECT_TRUE(host.Press(next, error)) << error;
    }
  }
  return dumps;
}

bool HasKind(const platform::Json& battle, const char* kind) {
  const auto& enemies = battle["enemies"];
  return std::any_of(enemies.begin(), enemies.end(),
                     [kind](const platform::Json& enemy) { return enemy["kind"] == kind; });
}

TEST(WavePlay, StrongCarsClearLevelOneUpToItsBossAndGoOnToLevelTwo) {
  const auto dumps = PlayWithShootingRow(30, 90);
  // (battle level, wave level, shown wave) as they follow each other.
  std::vector<std::tuple<int, int, int>> waves;
  std::vector<std::string> messages;
  bool bossSeen = false;
  bool bulletsSeen = false;
  for (const auto& dump : dumps) {
    const auto& battle = dump["battle"];
    const std::tuple<int, int, int> now{battle["LevelRound"], battle["wave_level"],
                                        battle["wave_level_string"]};
    if (waves.empty() || waves.back() != now) waves.push_back(now);
    for (const auto& text : dump["messages"]) messages.push_back(text);
    bossSeen = bossSeen || HasKind(battle, "Boss");
    bulletsSeen = bulletsSeen || battle["bullets"].get<int>() > 0;
    EXPECT_TRUE(battle["IsReady"].get<bool>());
  }
  const std::vector<std::tuple<int, int, int>> expected{{1, 1, 1}, {1, 2, 2}, {1, 5, 3}, {2, 1, 1}};
  ASSERT_GE(waves.size(), expected.size());
  EXPECT_EQ(std::vector(waves.begin(), waves.begin() + 4), expected);
  EXPECT_TRUE(bossSeen);
  EXPECT_TRUE(bulletsSeen);
  // The wave notices, the boss alarm and the victory, in that order.
  const std::vector<std::string> notices{"第 2 波", "BOSS 来袭", "闯关成功!", "第 1 波"};
  auto from = messages.begin();
  for (const std::string& notice : notices) {
    from = std::find(from, messages.end(), notice);
    EXPECT_NE(from, messages.end()) << notice;
  }
  EXPECT_GE(dumps.back()["player"]["LevelRound"].get<int>(), 2) << "saved";
  // The banner names the new level once its first wave runs.
  const auto second = std::find_if(dumps.begin(), dumps.end(), [](const platform::Json& dump) {
    return dump["battle"]["LevelRound"] == 2 && dump["battle"]["IsReady"].get<bool>() &&
           dump["battle"]["hud"]["level_banner"].is_string();
  });
  ASSERT_NE(second, dumps.end());
  EXPECT_EQ((*second)["battle"]["hud"]["level_banner"], "关卡 2-1");
}

TEST(WavePlay, LevelOneCarsLetEnemiesReachTheLineWhereTheyBreakAndCostHearts) {
  const auto dumps = PlayWithShootingRow(1, 60);
  int fewestHearts = 4;
  for (const auto& dump : dumps) {
    const auto& battle = dump["battle"];
    const float line = battle["death_line_y"];
    // An enemy breaks where it meets the line; none goes on below it.
    for (const auto& enemy : battle["enemies"]) EXPECT_GT(enemy["y"].get<float>(), line - 1.0f);
    // Level 1 allows three at once.
    EXPECT_LE(battle["enemies"].size(), 3u);
    fewestHearts = std::min(fewestHearts, dump["hearts"].get<int>());
  }
  EXPECT_LT(fewestHearts, 4) << "no enemy reached the line";
}

}  // namespace
