// The simulator: scripts against a real game host, and the program's exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

// Every test gets its own folder, shared by two ways of running scripts: hosts made in the test
// from Options(), and the built program started by RunProgram. Both save under "data" in that
// folder, so whatever one run saves, the next run in the same test finds unless the test removes
// it.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, which keeps two tests of this fixture out of each
    // other's saves.
    folder =
        fs::temp_directory_path() /
        ("zorvik-sim-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that died before TearDown left behind. The folder itself is not created
    // here, so a test that writes into it has to create it first.
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  GameHostOptions Options() const {
    GameHostOptions options;
    options.dataDir = (folder / "data").string();
    options.manualClock = true;
    return options;
  }

  // Runs the program; returns its exit code and fills `output` with stdout and stderr.
  int RunProgram(const std::string& script, std::string& output, const std::string& extra = "") {
    // SetUp leaves no folder behind, and an ofstream does not create missing directories.
    fs::create_directories(folder);
    const fs::path scriptFile = folder / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the program opens it.
    std::ofstream(scriptFile) << script;
    // `extra` goes into the command line as it stands: a value with a space needs its own quotes,
    // as in --utc '06/15/2026 12:00:00'.
    const std::string command = std::string(ZORVIK_BIN_DIR) + "/zorvik-sim --data-dir " +
                                (folder / "data").string() + " " + extra + " --script " +
                                scriptFile.string() + " 2>&1";
    return testing_support::RunCommand(command, output);
  }

  fs::path folder;
};

TEST_F(SimTest, StartSceneFirstThenTheGameSceneAfterTheWait) {
  GameHost host(Options());
  std::istringstream script("dump\nwait 6   # the start scene waits 5 s\ndump\n");
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << result.error;
  std::istringstream lines(out.str());
  std::string first;
  std::string second;
  // Each dump is one line of output, so two getline calls separate the two dumps.
  std::getline(lines, first);
  std::getline(lines, second);
  const auto a = platform::Json::parse(first);
  const auto b = platform::Json::parse(second);
  EXPECT_EQ(a["scene"], "Scene-Init");
  EXPECT_EQ(b["scene"], "Scene-Dev");
  EXPECT_NEAR(b["time"].get<double>(), 6.0, 1e-3);
  for (const char* key : {"scene", "time", "player", "dialog", "messages"}) {
    EXPECT_TRUE(b.contains(key)) << key;
  }
  EXPECT_TRUE(b["dialog"].is_null());
}

TEST_F(SimTest, BadLinesStopTheScriptWithTheirLineNumber) {
  struct Case {
    const char* script;
    int line;
    const char* error;
  };
  const Case cases[] = {
      {"dump\nfly 3\n", 2, "unknown command \"fly\""},
      {"wait\n", 1, "usage: wait SECONDS"},
      {"\n# comment\nwait soon\n", 3, "SECONDS is not a number: soon"},
      {"wait -1\n", 1, "SECONDS must not be negative"},
      {"touch 1\n", 1, "usage: touch X Y"},
      {"press nothingHere\n", 1, "no widget named \"nothingHere\""},
      {"dump extra\n", 1, "usage: dump"},
      {"away\n", 1, "usage: away SECONDS"},
      {"away -60\n", 1, "SECONDS must be a whole number, not negative"},
      {"away 1.5\n", 1, "SECONDS must be a whole number, not negative"},
  };
  for (const Case& c : cases) {
    // A new host for each case keeps a failed script from affecting the next one, though all cases
    // share the same save folder.
    GameHost host(Options());
    std::istringstream script(c.script);
    std::ostringstream out;
    const auto result = SimScript::Run(host, script, out);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.line, c.line) << c.script;
    EXPECT_EQ(result.error, c.error) << c.script;
  }
}

TEST_F(SimTest, RestartStartsAgainInTheStartScene) {
  GameHost host(Options());
  // The six seconds first take the game past the start scene, so finding Scene-Init at time 0
  // afterwards shows that the restart did it.
  std::istringstream script("wait 6\nrestart\ndump\n");
  std::ostringstream out;
  ASSERT_TRUE(SimScript::Run(host, script, out).ok);
  const auto dump = platform::Json::parse(out.str());
  EXPECT_EQ(dump["scene"], "Scene-Init");
  EXPECT_EQ(dump["time"], 0.0);
}

TEST_F(SimTest, ProgramExitsNonZeroWithOneClearMessage) {
  std::string output;
  EXPECT_EQ(RunProgram("dump\nwait 6\ndump\n", output), 0) << output;
  EXPECT_NE(output.find("\"scene\":\"Scene-Dev\""), std::string::npos);

  EXPECT_EQ(RunProgram("dump\njump\n", output), 1);
  EXPECT_NE(output.find("script.txt:2: unknown command \"jump\""), std::string::npos) << output;

  EXPECT_EQ(RunProgram("dump\n", output, "--seed many"), 1);
  EXPECT_NE(output.find("--seed needs a whole number"), std::string::npos) << output;

  EXPECT_EQ(RunProgram("dump\n", output, "--utc yesterday"), 1);
  EXPECT_NE(output.find("--utc needs a time as MM/dd/yyyy HH:mm:ss"), std::string::npos) << output;

  EXPECT_EQ(RunProgram("dump\n", output, "--ads grant"), 0) << output;
  EXPECT_EQ(RunProgram("dump\n", output, "--ads always"), 1);
  EXPECT_NE(output.find("unknown ad backend \"always\" (expected \"none\" or \"grant\")"),
            std::string::npos)
      << output;
  // A dump starts with "{", so finding none shows that the script's dump never ran. This relies on
  // RunCommand replacing the output, since the run with "--ads grant" before it succeeded.
  EXPECT_EQ(output.find("{"), std::string::npos) << "nothing may run: " << output;

  // A game data folder without the data: the message names the folder it looked in.
  EXPECT_EQ(RunProgram("dump\n", output, "--data " + folder.string()), 1);
  EXPECT_NE(output.find("no settings.json in " + folder.string() + " (given with --data)"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("{"), std::string::npos) << "nothing may run: " << output;

  // A data folder that cannot be created: one message, nothing run.
  fs::create_directories(folder);
  // A regular file in the middle of the path makes creating the folder below it fail whatever the
  // user's rights, which a read-only folder would not do for root.
  std::ofstream(folder / "blocker") << "a file, not a folder";
  // Built by hand because RunProgram always passes the fixture's own data folder. The script file
  // is the one the last RunProgram call left.
  const std::string command = std::string(ZORVIK_BIN_DIR) + "/zorvik-sim --data-dir " +
                              (folder / "blocker" / "data").string() + " --script " +
                              (folder / "script.txt").string() + " 2>&1";
  EXPECT_EQ(testing_support::RunCommand(command, output), 1);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_EQ(output.find("{"), std::string::npos) << "nothing may run: " << output;
}

TEST_F(SimTest, AFixedStartTimeGivesTheSameDumpsFromRunToRun) {
  const std::string script = "wait 6\ntap-cell 0 1\nwait 3\ndump\n";
  const std::string flags = "--seed 3 --utc '06/15/2026 12:00:00'";
  std::string first;
  ASSERT_EQ(RunProgram(script, first, flags), 0) << first;
  // Without this the second run would load the first one's saves and start from a different state.
  fs::remove_all(folder / "data");
  std::string second;
  ASSERT_EQ(RunProgram(script, second, flags), 0) << second;
  EXPECT_EQ(first, second);
  // Matched to the minute only: the script waits nine seconds in all, which cannot carry the clock
  // past 12:00.
  EXPECT_NE(first.find("06/15/2026 12:00"), std::string::npos) << first;
}

TEST_F(SimTest, AnOfflineRunSaysOnceThatItHasNoServerAndNothingElse) {
  std::string output;
  ASSERT_EQ(RunProgram("wait 8\nrestart\nwait 8\n", output), 0) << output;
  // The script has no dump, so this line must be the entire output; the restart in the middle
  // shows that a second launch does not repeat it.
  EXPECT_EQ(output, "[info] offline run: no report server, so no reports and no cash-out\n");
}

TEST_F(SimTest, BadDesignDataStopsTheStartBeforeAnythingIsWritten) {
  const fs::path design = folder / "design";
  fs::create_directories(design);
  // A full copy with one table then spoiled leaves Unit.json as the only possible cause of the
  // failure.
  fs::copy(fs::path(ZORVIK_SOURCE_DATA_DIR), design, fs::copy_options::recursive);
  {
    // The inner block closes the file, so the broken text is on disk before the host reads it.
    std::ofstream broken(design / "tables" / "Unit.json", std::ios::trunc);
    broken << "{ not json";
  }
  GameHostOptions options = Options();
  options.designDataDir = design;
  try {
    GameHost host(options);
    FAIL() << "the game started on broken data";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("Unit.json"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(folder / "data")) << "the save folder was touched";
}

TEST_F(SimTest, SetPrefWritesTheStoreAndSetUtcMovesTheClock) {
  GameHost host(Options());
  // The string value "zh cn" contains a space and must still be accepted. The restart makes the
  // game load the player again, which brings the stored 42 into the dump.
  std::istringstream script(
      "set-pref PlayerDiamonds int 42\n"
      "set-pref DefaultLanguage string zh cn\n"
      "set-utc 03/04/2031 05:06:07\n"
      "restart\n"
      "dump\n");
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << result.error;
  const auto dump = platform::Json::parse(out.str());
  EXPECT_EQ(dump["player"]["Diamonds"], 42);
  // The last-online time of a fresh start is the clock's time.
  EXPECT_EQ(dump["player"]["_LastTimeOnline"], "03/04/2031 05:06:07");

  // In turn: a value that is no number, an unknown type, a fraction for an int, and a malformed
  // time.
  for (const char* bad : {"set-pref Diamonds int many\n", "set-pref Diamonds long 3\n",
                          "set-pref Diamonds int 1.5\n", "set-utc tomorrow\n"}) {
    std::istringstream line(bad);
    EXPECT_FALSE(SimScript::Run(host, line, out).ok) << bad;
  }
}

}  // namespace
