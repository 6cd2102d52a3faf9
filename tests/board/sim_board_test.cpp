// The simulator's board commands against a real game: a drag merges two saved cars, a drag
// to the bin deletes one, and cells off the board are refused with a clear message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace {

// The outcome of a script together with the last JSON document it printed, which for a script
// ending in "dump" is the final state.
struct ScriptRun {
  SimScript::Result result;
  platform::Json last;
};

// Expects one JSON document per output line. Each line is parsed and replaces the one before, so
// text that is not JSON makes the parse fail, and a script without output leaves `last` as it was
// built.
ScriptRun RunScript(GameHost& host, const std::string& text) {
  std::istringstream script(text);
  std::ostringstream out;
  ScriptRun run{SimScript::Run(host, script, out), {}};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.last = platform::Json::parse(line);
  return run;
}

class SimBoardTest : public ::testing::Test {
 protected:
  // Each test gets its own fixture and so its own data folder. With the manual clock, game time
  // passes only as the script asks for it.
  SimBoardTest() {
    options_.dataDir = (folder_.Path() / "data").string();
    options_.manualClock = true;
  }
  testing_support::TempFolder folder_;
  GameHostOptions options_;
};

TEST_F(SimBoardTest, DragsMergeAndDeleteSavedCars) {
  GameHost host(options_);
  // The preferences are written first and "restart" makes the game load them; "wait 6" then takes
  // it through its start to a running board.
  const ScriptRun run =
      RunScript(host,
                "set-pref ItemStatic-0-0 int 2\n"
                "set-pref ItemStatic-1-0 int 2\n"
                "set-pref ItemStatic-3-1 int 5\n"
                // Level 3 was reached before: the merge opens no showcase over the bin.
                "set-pref PlayerLevelUnlocked int 5\n"
                "set-pref TutorialId-1 int 1\nset-pref LoginTime string 01/01/2100 00:00:00\n"
                "restart\n"
                "wait 6\n"
                "drag-cell 0 0 1 0\n"
                "wait 1\n"
                "drag-to-bin 3 1\n"
                "wait 1\n"
                "tap-cell 1 0\n"
                "dump\n");
  ASSERT_TRUE(run.result.ok) << run.result.line << ": " << run.result.error;
  const platform::Json& board = run.last["board"];
  // Cells are listed row by row with x running fastest, so with four columns the index is y * 4 +
  // x: cell (1, 0) is 1 and cell (3, 1) is 7.
  ASSERT_EQ(board.size(), 8u);
  EXPECT_TRUE(board[0]["node"].is_null());
  EXPECT_EQ(board[1]["node"], (platform::Json{{"level", 3}, {"kind", "car"}}));
  EXPECT_TRUE(board[7]["node"].is_null()) << "deleted on the bin";
}

TEST_F(SimBoardTest, CellsOffTheBoardAreRefused) {
  GameHost host(options_);
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"tap-cell 0 0", "no board is running"},
  };
  // Runs before the script has waited, while there is no board yet. The same command with valid
  // indexes works later, so the refusal is about timing.
  for (const auto& c : cases) {
    const ScriptRun run = RunScript(host, std::string(c.line) + "\n");
    EXPECT_FALSE(run.result.ok) << c.line;
    EXPECT_NE(run.result.error.find(c.error), std::string::npos) << run.result.error;
  }
  ASSERT_TRUE(RunScript(host, "wait 6\n").result.ok);
  // Columns run from 0 to 3 and rows from 0 to 1, so x = 4, y = 2 and x = -1 each lie just
  // outside.
  const struct {
    const char* line;
    const char* error;
  } onBoard[] = {
      {"tap-cell 4 0", "is not on the board"},
      {"drag-cell 0 2 0 0", "is not on the board"},
      {"drag-to-bin -1 0", "is not on the board"},
      {"tap-cell 0.5 0", "is not a cell index"},
      {"drag-cell 0 0 1", "usage: drag-cell X1 Y1 X2 Y2"},
  };
  for (const auto& c : onBoard) {
    const ScriptRun run = RunScript(host, std::string(c.line) + "\n");
    EXPECT_FALSE(run.result.ok) << c.line;
    // Looks for a part of the message, so that text around it may change.
    EXPECT_NE(run.result.error.find(c.error), std::string::npos) << run.result.error;
  }
}

}  // namespace
