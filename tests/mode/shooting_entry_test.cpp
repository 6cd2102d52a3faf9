// How the shooting mode is entered: the start scene goes on to it when the setting
// start.sceneID or the mode option says so, and to the board game otherwise.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/GameCommonVariable.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// The scene open after the start scene's longest wait, for these options.
std::string SceneAfterStart(GameHostOptions options) {
  options.manualClock = true;
  GameHost host(options);
  host.Advance(6.0);
  return host.Dump()["scene"];
}

GameHostOptions Options(const TempFolder& folder, const std::string& startScene = {}) {
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  if (!startScene.empty()) {
    options.settingsFile = (folder.Path() / "settings.json").string();
    std::ofstream(options.settingsFile) << R"({"start": {"sceneID": ")" << startScene << "\"}}";
  }
  return options;
}

TEST(ShootingEntry, TheBoardGameIsWhatStartsUnlessTheModeIsAsked) {
  TempFolder folder;
  EXPECT_EQ(SceneAfterStart(Options(folder)), "Scene-Dev");
  EXPECT_EQ(GameCommonVariable::GameMode, GameModeType::Default);
}

TEST(ShootingEntry, TheSettingOrTheModeOptionOpensTheShootingMode) {
  TempFolder folder;
  EXPECT_EQ(SceneAfterStart(Options(folder, "SceneMode")), "Scene-Mode");
  GameHostOptions shooting = Options(folder);
  shooting.mode = "shooting";
  EXPECT_EQ(SceneAfterStart(shooting), "Scene-Mode");
  // The option wins over the setting.
  GameHostOptions board = Options(folder, "SceneMode");
  board.mode = "board";
  EXPECT_EQ(SceneAfterStart(board), "Scene-Dev");
}

TEST(ShootingEntry, AnUnknownModeOrStartSceneStopsTheStartWithItsName) {
  TempFolder folder;
  GameHostOptions unknown = Options(folder);
  unknown.mode = "racing";
  try {
    GameHost host(unknown);
    FAIL() << "started with an unknown mode";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("\"racing\""), std::string::npos) << e.what();
  }
  try {
    GameHost host(Options(folder, "SceneLoading"));
    FAIL() << "started with a start scene that is not a game";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("start.sceneID"), std::string::npos) << e.what();
  }
}

}  // namespace
