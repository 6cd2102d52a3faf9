// The board across a relaunch of the game: cars written into the save folder's cell keys
// start on their cells, and a cell emptied in play stays empty after the next start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/GameManager.h"
#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace {

// Runs a script on the host and returns the last dump it printed.
platform::Json RunScript(GameHost& host, const std::string& text) {
  std::istringstream script(text);
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  EXPECT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
  std::istringstream lines(out.str());
  platform::Json last;
  for (std::string line; std::getline(lines, line);) last = platform::Json::parse(line);
  return last;
}

platform::Json Car(int level) { return {{"level", level}, {"kind", "car"}}; }

TEST(BoardRestart, SavedCarsStartOnTheirCellsAndAnEmptiedCellStaysEmpty) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  GameHost host(options);

  const platform::Json first = RunScript(host,
                                         "set-pref ItemStatic-0-0 int 3\n"
                                         "set-pref ItemStatic-3-0 int 3\n"
                                         "set-pref ItemStatic-1-1 int 12\n"
                                         "restart\n"
                                         "wait 6\n"
                                         "dump\n");
  ASSERT_EQ(first["scene"], "Scene-Dev");
  const platform::Json& board = first["board"];
  ASSERT_EQ(board.size(), 8u) << "player level 1 opens two rows of four";
  for (const auto& cell : board) {
    const int k = cell["x"].get<int>() + cell["y"].get<int>() * 4;
    if (k == 0 || k == 3) {
      EXPECT_EQ(cell["node"], Car(3)) << k;
    } else if (k == 5) {
      EXPECT_EQ(cell["node"], Car(12)) << k;
    } else {
      EXPECT_TRUE(cell["node"].is_null()) << k;
    }
  }

  // Emptying a cell in play saves -1 under its key, and the next start agrees.
  ASSERT_NE(GameManager::Instance, nullptr);
  GameManager::Instance->GetNodeInGrid(3, 0)->ReturnToPool();
  GameManager::Instance->SetNodeInGrid(3, 0, nullptr);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("ItemStatic-3-0", 0), -1);

  const platform::Json second = RunScript(host, "restart\nwait 6\ndump\n");
  EXPECT_EQ(second["board"][0]["node"], Car(3));
  EXPECT_TRUE(second["board"][3]["node"].is_null());
  EXPECT_EQ(second["board"][5]["node"], Car(12));
}

}  // namespace
