// The save in play, on the real save file: idle coins reach it within seconds and survive a
// kill, a frame that changes nothing writes nothing, a board action reaches it whole whatever
// write a kill interrupts, and a save that cannot be written does not stop the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/SaveManager.h"
#include "game/BoardView.h"
#include "game/GameHost.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "platform/time.h"
#include "support/allocation_counter.h"
#include "support/child_process.h"
#include "support/game_session.h"
#include "support/sqlite_write_lock.h"
#include "support/sqlite_write_probe.h"
#include "support/temp_folder.h"
#include "ui/ApplicationLanguage.h"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;
using testing_support::ChildProcess;
using testing_support::GameSession;
using testing_support::TempFolder;

using Prefs = std::function<void(SettingsStore&)>;

// Writes `prefs` into the save of `dataDir` for a returning player (the first tutorial is
// done, so no starter coins arrive), before any game opens it.
void PrepareSave(const fs::path& dataDir, const Prefs& prefs) {
  auto opened = platform::SqliteSettingsStore::OpenInFolder(dataDir);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  opened.store->SetInt("TutorialId-1", 1);
  // Today's missions are already renewed: the start writes nothing of its own.
  opened.store->SetString("PlayerTimeDailyQuest", Helper::GetUtcTimeStringNonHours());
  opened.store->SetString("LoginTime", "01/01/2100 00:00:00");
  if (prefs) prefs(*opened.store);
}

GameHostOptions OptionsIn(const fs::path& dataDir) {
  GameHostOptions options;
  options.dataDir = dataDir.string();
  options.manualClock = true;
  return options;
}

// The save of `dataDir` as the game loads it, without the last-online time (a save that
// never paused answers "now" for it).
platform::Json SavedState(const fs::path& dataDir) {
  auto opened = platform::SqliteSettingsStore::OpenInFolder(dataDir);
  if (!opened.store) return opened.error;
  SettingsStore::Install(std::move(opened.store));
  PlayerData::Reset();
  PlayerData::Load();
  platform::Json state = PlayerData::ToJson(BoardView::kMaxColumn, BoardView::kMaxRow);
  state.erase("_LastTimeOnline");
  PlayerData::Reset();
  SettingsStore::Install(nullptr);
  return state;
}

double AtUnitZero(double value, int unit) { return value * std::pow(1000.0, unit); }

double Coins() { return AtUnitZero(PlayerData::Coins, PlayerData::CoinUnit); }

// The coins the store holds now.
double SavedCoins(const SettingsStore& store) {
  return AtUnitZero(std::strtod(store.GetString("PlayerCoins", "0").c_str(), nullptr),
                    store.GetInt("PlayerCoinsUnit", 0));
}

// Earning cars below the shooting row (cycles of 4, 4 and 3.75 s).
void EarningBoard(SettingsStore& store) {
  store.SetInt("ItemStatic-0-1", 5);
  store.SetInt("ItemStatic-1-1", 5);
  store.SetInt("ItemStatic-2-1", 4);
}

// A game on a prepared save in a folder of its own, stepped into the game scene.
struct Game {
  explicit Game(const Prefs& prefs) {
    PrepareSave(data, prefs);
    host = std::make_unique<GameHost>(OptionsIn(data));
    host->Advance(GameSession::kStartSeconds);
  }

  TempFolder folder;
  fs::path data = folder.Path() / "data";
  std::unique_ptr<GameHost> host;
};

// ---- Idle coins ----

// Child side of the idle kill test: watches the board earn, reporting every change of the
// coins with the real time at which it showed.
TEST(SavePlayChild, DISABLED_EarnsUntilKilled) {
  const char* folder = std::getenv("ZORVIK_CHILD_FOLDER");
  ASSERT_NE(folder, nullptr);
  GameHost host(OptionsIn(folder));
  host.Advance(GameSession::kStartSeconds);
  double shown = -1.0;
  for (;;) {
    host.Step();
    if (Coins() == shown) continue;
    shown = Coins();
    char line[64];
    std::snprintf(line, sizeof line, "%.17g %.17g", platform::Time::unscaledTime(), shown);
    ChildProcess::Report(line);
  }
}

TEST(SavePlay, IdleCoinsSurviveAKillBarTheLastFewSeconds) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  PrepareSave(data, EarningBoard);
  std::vector<std::pair<double, double>> shown;  // (time, coins)
  {
    ChildProcess child("SavePlayChild.DISABLED_EarnsUntilKilled",
                       {{"ZORVIK_CHILD_FOLDER", data.string()}});
    while (shown.empty() || shown.back().first < 40.0) {
      const auto report = child.NextReport();
      ASSERT_TRUE(report.has_value()) << "the child stopped early";
      std::istringstream words(*report);
      double time = 0.0;
      double coins = 0.0;
      words >> time >> coins;
      shown.emplace_back(time, coins);
    }
    ASSERT_TRUE(child.Kill());
    // What the child showed before the kill but was not read yet still counts.
    while (const auto report = child.NextReport()) {
      std::istringstream words(*report);
      double time = 0.0;
      double coins = 0.0;
      words >> time >> coins;
      shown.emplace_back(time, coins);
    }
  }
  auto opened = platform::SqliteSettingsStore::OpenInFolder(data);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  const double saved = SavedCoins(*opened.store);

  // The save may lag by one beat and a frame, and by the fraction of a coin it leaves out.
  const double lastShown = shown.back().first;
  const double lagged = lastShown - SaveManager::kSaveSeconds - 2 * GameHost::kFrameSeconds;
  double owed = 0.0;
  for (const auto& [time, coins] : shown) {
    if (time <= lagged) owed = coins;
  }
  ASSERT_GT(owed, 100.0) << "the board earned too little to tell";
  EXPECT_GE(saved, owed - 1.0) << "shown " << shown.back().second << " at " << lastShown;
  EXPECT_LE(saved, shown.back().second);
}

TEST(SavePlay, AFrameThatChangesNothingWritesNothingAndCoinsReachTheSaveOnTheBeat) {
  testing_support::SqliteWriteProbe probe;
  Game game(EarningBoard);
  GameHost& host = *game.host;
  const SettingsStore& store = SettingsStore::Current();

  // Ten seconds of earning: the only frames that write are the beats, 2 s apart, and the
  // save never lags by more than a beat (and the fraction of a coin it leaves out).
  std::vector<double> writingFrames;
  std::deque<std::pair<double, double>> shown;  // (time, coins) of the last beat and a frame
  for (int frame = 0; frame < 600; ++frame) {
    probe.ResetCount();
    host.Step();
    const double now = platform::Time::unscaledTime();
    if (probe.Writes() > 0) writingFrames.push_back(now);
    shown.emplace_back(now, Coins());
    while (shown.size() > 1 &&
           shown[1].first <= now - SaveManager::kSaveSeconds - GameHost::kFrameSeconds) {
      shown.pop_front();
    }
    ASSERT_GE(SavedCoins(store), shown.front().second - 1.0) << "at " << now;
  }
  // A beat at which no whole coin was earned writes nothing either.
  ASSERT_GE(writingFrames.size(), 2u);
  EXPECT_LE(writingFrames.size(), 6u);
  for (std::size_t i = 1; i < writingFrames.size(); ++i) {
    const double beats = (writingFrames[i] - writingFrames[i - 1]) / SaveManager::kSaveSeconds;
    EXPECT_GE(beats, 0.99);
    EXPECT_NEAR(beats, std::round(beats), 0.01);
  }

  // Once warm, the beats that save the coins allocate nothing either.
  {
    const std::uint64_t writesBefore = probe.Writes();
    testsupport::AllocationCounter counter;
    host.Advance(10.0);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(probe.Writes(), writesBefore) << "the frames measured saved coins";
  }

  // A paused board earns nothing, so its frames write nothing at all, beats included.
  GameManager::Instance->OnPause();
  host.Advance(SaveManager::kSaveSeconds + 0.1);  // the coins paid before the pause are saved
  probe.ResetCount();
  host.Advance(10.0);
  EXPECT_EQ(probe.Writes(), 0u);
  GameManager::Instance->OnResume();
}

TEST(SavePlay, GoingToTheBackgroundAndClosingSaveTheCoinsAtOnce) {
  Game game(EarningBoard);
  GameHost& host = *game.host;
  const SettingsStore& store = SettingsStore::Current();
  // Run until coins were paid after the last beat, so the save lags behind.
  host.Advance(9.0);
  while (SavedCoins(store) + 1.0 > Coins()) host.Step();
  platform::Application::SetPaused(true);
  // The save keeps 15 significant digits.
  EXPECT_NEAR(SavedCoins(store), Coins(), 1e-12 * Coins());
  platform::Application::SetPaused(false);

  while (SavedCoins(store) + 1.0 > Coins()) host.Step();
  const double shown = Coins();
  host.Restart();
  host.Advance(GameSession::kStartSeconds);
  EXPECT_NEAR(Coins(), shown, 1e-12 * shown);
}

// ---- Board actions ----

struct KillCase {
  const char* name;
  Prefs prefs;
  std::function<void(GameHost&)> play;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

platform::Vec3 CellPosition(int x, int y) {
  return GameManager::Instance->GetPositionWithIndex(x, y);
}

void DragCell(GameHost& host, int x1, int y1, int x2, int y2) {
  host.DragWorld(CellPosition(x1, y1), CellPosition(x2, y2));
}

// Cars stand in the shooting row, which earns nothing, so the action is all that writes.
const KillCase kKillCases[] = {
    {"Swap",
     [](SettingsStore& s) {
       s.SetInt("ItemStatic-0-0", 1);
       s.SetInt("ItemStatic-1-0", 2);
     },
     [](GameHost& host) { DragCell(host, 0, 0, 1, 0); }},
    // The merge raises the highest car level and, from 10 of 13 experience, the player level.
    {"Merge",
     [](SettingsStore& s) {
       s.SetInt("ItemStatic-0-0", 1);
       s.SetInt("ItemStatic-1-0", 1);
       s.SetInt("PlayerExp", 10);
     },
     [](GameHost& host) { DragCell(host, 0, 0, 1, 0); }},
    {"Move", [](SettingsStore& s) { s.SetInt("ItemStatic-0-0", 3); },
     [](GameHost& host) { DragCell(host, 0, 0, 2, 0); }},
    // 1.05 thousand coins pay 100 and leave 950 at unit 0: both halves of the coins change.
    {"Purchase",
     [](SettingsStore& s) {
       s.SetString("PlayerCoins", "1.05");
       s.SetInt("PlayerCoinsUnit", 1);
     },
     [](GameHost& host) {
       std::string error;
       ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
     }},
};

const KillCase& KillCaseNamed(std::string_view name) {
  for (const KillCase& c : kKillCases) {
    if (c.name == name) return c;
  }
  throw std::runtime_error("no kill case " + std::string(name));
}

// Child side of the action kill test: plays one action on the prepared save and lets its
// animations end; the process is killed just before the n-th disk write of the action.
TEST(SavePlayChild, DISABLED_PlaysAnAction) {
  const char* folder = std::getenv("ZORVIK_CHILD_FOLDER");
  const char* action = std::getenv("ZORVIK_CHILD_ACTION");
  const char* killAt = std::getenv("ZORVIK_CHILD_KILL_AT");
  ASSERT_TRUE(folder && action && killAt);
  testing_support::SqliteWriteProbe probe;
  GameHost host(OptionsIn(folder));
  host.Advance(GameSession::kStartSeconds);
  ASSERT_NE(GameManager::Instance, nullptr);
  probe.KillAt(std::stoull(killAt));
  KillCaseNamed(action).play(host);
  host.Advance(2.0);
  ChildProcess::Report("done after " + std::to_string(probe.Writes()) + " writes");
  probe.KillAt(0);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

class SaveKillTest : public testing::TestWithParam<KillCase> {};

TEST_P(SaveKillTest, AKillAtAnyWriteOfTheActionLeavesTheSaveAsBeforeOrAsAfterIt) {
  TempFolder folder;
  const fs::path prepared = folder.Path() / "prepared";
  PrepareSave(prepared, GetParam().prefs);
  const platform::Json before = SavedState(prepared);

  std::optional<platform::Json> after;
  std::vector<platform::Json> killed;
  for (int n = 1; !after; ++n) {
    ASSERT_LE(n, 100) << "the action did not end";
    const fs::path run = folder.Path() / ("run-" + std::to_string(n));
    fs::copy(prepared, run, fs::copy_options::recursive);
    ChildProcess child("SavePlayChild.DISABLED_PlaysAnAction",
                       {{"ZORVIK_CHILD_FOLDER", run.string()},
                        {"ZORVIK_CHILD_ACTION", GetParam().name},
                        {"ZORVIK_CHILD_KILL_AT", std::to_string(n)}});
    const auto done = child.NextReport();
    ASSERT_TRUE(child.Kill()) << "the child ended otherwise than by SIGKILL";
    platform::Json state = SavedState(run);
    if (done) {
      after = std::move(state);
    } else {
      killed.push_back(std::move(state));
    }
    fs::remove_all(run);
  }
  ASSERT_NE(before, *after) << "the action saved nothing";
  ASSERT_FALSE(killed.empty());
  EXPECT_EQ(killed.front(), before) << "killed before its first write";
  for (std::size_t i = 0; i < killed.size(); ++i) {
    if (killed[i] == before || killed[i] == *after) continue;
    ADD_FAILURE() << "a kill at write " << i + 1 << " of " << killed.size()
                  << " left neither state; the difference from before: "
                  << platform::Json::diff(before, killed[i]).dump()
                  << "\nfrom after: " << platform::Json::diff(*after, killed[i]).dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, SaveKillTest, testing::ValuesIn(kKillCases),
                         [](const auto& param) { return param.param.name; });

// ---- A save that cannot be written ----

TEST(SavePlay, ABusySaveKeepsTheGameGoingTellsThePlayerOnceAndIsWrittenLater) {
  Game game([](SettingsStore& s) { s.SetString("PlayerCoins", "1000"); });
  GameHost& host = *game.host;
  host.Dump();  // clears the journal of shown messages
  std::string error;
  {
    // Another program holds the write lock past the busy time-out.
    testing_support::SqliteWriteLock lock(game.data / platform::SqliteSettingsStore::kFileName);
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    host.Advance(3.0);
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    host.Advance(3.0);
    const platform::Json dump = host.Dump();
    int told = 0;
    for (const auto& text : dump["messages"]) {
      if (text == ApplicationLanguage::Text_description_save_failed) ++told;
    }
    EXPECT_EQ(told, 1) << dump["messages"].dump();
    EXPECT_TRUE(SettingsStore::Current().HasUnsavedChanges());
  }
  const platform::Json played = host.Dump();
  // Once the lock is gone, the next beat writes everything that waited.
  host.Advance(SaveManager::kSaveSeconds + 0.1);
  EXPECT_FALSE(SettingsStore::Current().HasUnsavedChanges());
  const platform::Json written = host.Dump();
  for (const auto& text : written["messages"]) {
    EXPECT_NE(text, ApplicationLanguage::Text_description_save_failed);
  }

  host.Restart();
  host.Advance(GameSession::kStartSeconds);
  const platform::Json relaunched = host.Dump();
  EXPECT_NEAR(relaunched["player"]["Coins"].get<double>(), played["player"]["Coins"].get<double>(),
              1e-9);
  EXPECT_LT(played["player"]["Coins"].get<double>(), 1000.0 - 200.0);
  EXPECT_EQ(relaunched["player"]["ShopItemProfitPercent"][0], 2);
  int boxes = 0;
  for (const auto& cell : relaunched["board"]) boxes += cell["node"].is_null() ? 0 : 1;
  EXPECT_EQ(boxes, 2);
}

// ---- Values the game could never have saved ----

TEST(SavePlay, ImpossibleSavedBalancesShowAsTheNearestValidOnes) {
  Game game([](SettingsStore& s) {
    s.SetString("PlayerCoins", "-500");
    s.SetInt("PlayerDiamonds", -3);
    s.SetInt("PlayerLevel", -2);
  });
  const platform::Json hud = game.host->Dump()["hud"];
  EXPECT_EQ(hud["_TextCoins"], "0");
  EXPECT_EQ(hud["_TextDiamonds"], "0");
  EXPECT_EQ(hud["_TextLevel"], "1");
  EXPECT_FALSE(hud["buyCarButton"]);
}

}  // namespace
