// The save in play, on the real save file: idle coins reach it within seconds and survive a
// kill, a frame that changes nothing writes nothing, a board action reaches it whole whatever
// write a kill interrupts, and a save that cannot be written does not stop the game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battle/LevelPlayerManager.h"
#include "board/GameManager.h"
#include "core/GameCommonVariable.h"
#include "core/Helper.h"
#include "core/MissionEnums.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/SaveManager.h"
#include "economy/GiftRewardManager.h"
#include "game/BoardView.h"
#include "game/GameHost.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "platform/time.h"
#include "support/allocation_counter.h"
#include "support/child_process.h"
#include "support/game_session.h"
#include "support/sqlite_read_only.h"
#include "support/sqlite_write_lock.h"
#include "support/sqlite_write_probe.h"
#include "support/temp_folder.h"
#include "ui/ApplicationLanguage.h"
#include "ui/WheelLuckyManager.h"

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

// At a high unit an idle payment moves only the fraction of the saved value: it must still
// reach the save, wherever in the beat the kill falls.
struct IdleKill {
  const char* name;
  const char* startValue;
  int startUnit;
  double killAfter;  // seconds of play
};

void PrintTo(const IdleKill& c, std::ostream* out) { *out << c.name; }

class IdleKillTest : public testing::TestWithParam<IdleKill> {};

TEST_P(IdleKillTest, IdleCoinsSurviveAKillBarTheLastFewSeconds) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  const char* startValue = GetParam().startValue;
  const int startUnit = GetParam().startUnit;
  PrepareSave(data, [startValue, startUnit](SettingsStore& s) {
    EarningBoard(s);
    s.SetString("PlayerCoins", startValue);
    s.SetInt("PlayerCoinsUnit", startUnit);
  });
  const double start = AtUnitZero(std::strtod(startValue, nullptr), startUnit);
  std::vector<std::pair<double, double>> shown;  // (time, coins)
  {
    ChildProcess child("SavePlayChild.DISABLED_EarnsUntilKilled",
                       {{"ZORVIK_CHILD_FOLDER", data.string()}});
    while (shown.empty() || shown.back().first < GetParam().killAfter) {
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

  // The save may lag by one beat and a frame; the 15 digits it keeps lose a hair of a coin.
  const double lastShown = shown.back().first;
  const double lagged = lastShown - SaveManager::kSaveSeconds - 2 * GameHost::kFrameSeconds;
  double owed = 0.0;
  for (const auto& [time, coins] : shown) {
    if (time <= lagged) owed = coins;
  }
  const double hair = 1e-12 * owed;
  ASSERT_GT(owed - start, 100.0) << "the board earned too little to tell";
  EXPECT_GE(saved, owed - hair) << "shown " << shown.back().second << " at " << lastShown;
  EXPECT_LE(saved, shown.back().second + hair);
}

INSTANTIATE_TEST_SUITE_P(Starts, IdleKillTest,
                         testing::Values(IdleKill{"FromNothing", "0", 0, 40.0},
                                         IdleKill{"At242Million", "242.5", 2, 40.0},
                                         IdleKill{"At242MillionMidBeat", "242.5", 2, 23.3},
                                         IdleKill{"At242MillionOnABeat", "242.5", 2, 31.0}),
                         [](const auto& param) { return std::string(param.param.name); });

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

// ---- Board actions and reward paths ----

// Every row of the save file, as the game wrote it, without the time stamps a start writes on
// its own. A claim mark kept under a key of its own (a login day, a pending prize) counts too.
platform::Json RawSave(const fs::path& dataDir) {
  sqlite3* db = nullptr;
  const fs::path file = dataDir / platform::SqliteSettingsStore::kFileName;
  platform::Json rows = platform::Json::object();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open " + file.string();
  }
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &query, nullptr);
  while (query && sqlite3_step(query) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    if (key == "PlayerTimeOnline" || key == "PlayerTimeSeen") continue;
    const unsigned char* value = sqlite3_column_text(query, 2);
    rows[key] = std::to_string(sqlite3_column_int(query, 1)) + ":" +
                (value ? reinterpret_cast<const char*>(value) : "null");
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

using Play = std::function<void(GameHost&)>;

// The wall clock of every run of an action, so that what it writes is the same in each: set
// by the parent at its first call and handed to each child.
platform::UtcTime ActionUtc() {
  static const platform::UtcTime utc = []() -> platform::UtcTime {
    if (const char* given = std::getenv("ZORVIK_CHILD_UTC")) {
      return platform::UtcTime(std::chrono::seconds(std::stoll(given)));
    }
    // Ahead of the real time: a game's time never goes back, so the children set their clock
    // forward to it from wherever their start found it.
    return std::chrono::floor<std::chrono::seconds>(platform::UtcTime::clock::now()) +
           std::chrono::hours(1);
  }();
  return utc;
}

std::string ActionUtcText() {
  return std::to_string(
      std::chrono::duration_cast<std::chrono::seconds>(ActionUtc().time_since_epoch()).count());
}

struct KillCase {
  const char* name;
  Prefs prefs;
  // Brings the game to the press (opens the window); its writes come before the kills.
  Play setup;
  // The press whose writes are killed.
  Play play;
  // Seconds of play after the press, in which nothing more may be written.
  double seconds = 2.0;
  // What pays later a reward the press left owed in the save (the wheel's pending prize) or
  // asked for (a video, whose answer pays): a kill there leaves the save as after the press
  // or as after the payment.
  Play then = {};
  // The ad service: "grant" plays every video to its end.
  const char* ads = "none";
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

platform::Vec3 CellPosition(int x, int y) {
  return GameManager::Instance->GetPositionWithIndex(x, y);
}

void DragCell(GameHost& host, int x1, int y1, int x2, int y2) {
  host.DragWorld(CellPosition(x1, y1), CellPosition(x2, y2));
}

Play Presses(std::vector<std::string> widgets, double secondsBetween = 0.5) {
  return [widgets, secondsBetween](GameHost& host) {
    for (const std::string& widget : widgets) {
      std::string error;
      ASSERT_TRUE(host.Press(widget, error)) << widget << ": " << error;
      if (widget != widgets.back()) host.Advance(secondsBetween);
    }
  };
}

// Steps until `done` holds, at most `seconds`.
void AdvanceUntil(GameHost& host, const std::function<bool()>& done, double seconds) {
  for (double t = 0.0; t < seconds && !done(); t += GameHost::kFrameSeconds) host.Step();
  ASSERT_TRUE(done()) << "not reached in " << seconds << " s";
}

bool DialogIs(GameHost& host, const char* dialog) { return host.Dump()["dialog"] == dialog; }

// The board stands still, so that no idle coin is written beside the action.
void HoldBoard(GameHost&) { GameCommonVariable::isPause = true; }

Play Then(Play first, Play second) {
  return [first, second](GameHost& host) {
    first(host);
    second(host);
  };
}

// A player level gained: its popup opens and its close button grows in.
void OpenLevelUpPopup(GameHost& host) {
  GameManager::Instance->LevelUp();
  AdvanceUntil(host, [&] { return DialogIs(host, "LevelPlayerManager"); }, 3);
  AdvanceUntil(host, [] { return !LevelPlayerManager::Instance->is_animation_level; }, 3);
}

// Cars stand in the shooting row, which earns nothing, so the action is all that writes.
const KillCase kKillCases[] = {
    {"Swap",
     [](SettingsStore& s) {
       s.SetInt("ItemStatic-0-0", 1);
       s.SetInt("ItemStatic-1-0", 2);
     },
     {},
     [](GameHost& host) { DragCell(host, 0, 0, 1, 0); }},
    // The merge raises the highest car level and, from 10 of 13 experience, the player level.
    {"Merge",
     [](SettingsStore& s) {
       s.SetInt("ItemStatic-0-0", 1);
       s.SetInt("ItemStatic-1-0", 1);
       s.SetInt("PlayerExp", 10);
     },
     {},
     [](GameHost& host) { DragCell(host, 0, 0, 1, 0); }},
    {"Move",
     [](SettingsStore& s) { s.SetInt("ItemStatic-0-0", 3); },
     {},
     [](GameHost& host) { DragCell(host, 0, 0, 2, 0); }},
    // 1.05 thousand coins pay 100 and leave 950 at unit 0: both halves of the coins change.
    {"Purchase",
     [](SettingsStore& s) {
       s.SetString("PlayerCoins", "1.05");
       s.SetInt("PlayerCoinsUnit", 1);
     },
     {},
     Presses({"buyCarButton"})},
    // 120 diamonds buy a day of the earnings of a car below the shooting row.
    {"BoostShopOffer",
     [](SettingsStore& s) {
       s.SetInt("PlayerDiamonds", 1000);
       s.SetInt("ItemStatic-0-1", 9);
     },
     Presses({"button_boost_shop"}), Presses({"BoostProperty0.button_buy"})},
    // Two hours away; five diamonds triple the offline coins and close the window.
    {"OfflineTimesThree",
     [](SettingsStore& s) {
       s.SetInt("PlayerDiamonds", 50);
       s.SetInt("ItemStatic-0-1", 9);
       s.SetString("PlayerTimeOnline", Helper::UtcNowToString(ActionUtc() - std::chrono::hours(2)));
     },
     [](GameHost& host) {
       AdvanceUntil(
           host, [&] { return DialogIs(host, "OfflineManager"); }, 5);
     },
     Then(Presses({"OfflineManager.InteractUseDiamonds"}), HoldBoard)},
    {"MoreCoins", [](SettingsStore& s) { s.SetInt("PlayerDiamonds", 15); },
     Presses({"MenuBtn", "button_more_coin"}), Presses({"MoreCoinManager.button_buy"})},
    {"KeyChest", [](SettingsStore& s) { s.SetInt("OptimalKey", 1); },
     [](GameHost& host) {
       GiftRewardManager::Instance->EnableGiftRewardPanel();
       host.Advance(1.0);
     },
     Presses({"GiftRewardManager.OptimalItem0"})},
    // The last login was long ago: the calendar opens at the start with a day to claim.
    {"DailyLogin", [](SettingsStore& s) { s.SetString("LoginTime", "01/01/2021 10:00:00"); },
     [](GameHost& host) {
       AdvanceUntil(
           host, [&] { return DialogIs(host, "DailyLoginManager"); }, 5);
     },
     Presses({"DailyLoginManager.button_claim"})},
    {"MissionClaim", [](SettingsStore& s) { s.SetInt("PlayerLevel", 3); },
     [](GameHost& host) {
       for (int i = 0; i < 10; ++i) {
         MissionManagerExtension::PostMissionEvent(nullptr, MissionEnums::MissionId::Merge);
       }
       Presses({"button_mission"})(host);
       host.Advance(0.5);
     },
     Presses({"MissionItems.merge.button_claim"})},
    // The merge reaches level 2 for the first time: its showcase pays a coin reward.
    {"NewCarShowcase",
     [](SettingsStore& s) {
       s.SetInt("ItemStatic-0-0", 1);
       s.SetInt("ItemStatic-1-0", 1);
     },
     [](GameHost& host) {
       DragCell(host, 0, 0, 1, 0);
       AdvanceUntil(
           host, [&] { return DialogIs(host, "UnlockManager"); }, 3);
       host.Advance(4.0);
     },
     Presses({"UnlockManager.ClaimButton"}), 3.0},
    {"LevelUpPopup",
     {},
     OpenLevelUpPopup,
     Presses({"LevelPlayerManager.transform_close_reward"}),
     3.0},
    // The video's answer pays the doubled reward, diamonds and coins in one save.
    {"LevelUpDoubledByAVideo",
     {},
     OpenLevelUpPopup,
     Presses({"LevelPlayerManager.transform_double_reward"}),
     0.0,
     [](GameHost& host) {
       AdvanceUntil(
           host, [&] { return !DialogIs(host, "LevelPlayerManager"); }, 15);
       host.Advance(3.0);
     },
     "grant"},
    // Five diamonds draw a prize of the wheel, owed from the press until the wheel stops.
    {"LuckyWheelDiamondSpin",
     [](SettingsStore& s) {
       s.SetInt("PlayerDiamonds", 20);
       s.SetInt("PlayerNumberTurnSpin", 0);
       s.SetInt("PlayerLevel", 5);
     },
     [](GameHost& host) {
       Presses({"gameobject_icon_lucky_wheel"})(host);
       AdvanceUntil(
           host, [&] { return DialogIs(host, "WheelLuckyManager"); }, 2);
       host.Advance(1.0);
     },
     Presses({"WheelLuckyManager.button_spin_gem"}), 0.0,
     [](GameHost& host) {
       AdvanceUntil(
           host, [] { return !WheelLuckyManager::Instance->IsBusy; }, 20);
       host.Advance(3.0);
     }},
};

const KillCase& KillCaseNamed(std::string_view name) {
  for (const KillCase& c : kKillCases) {
    if (c.name == name) return c;
  }
  throw std::runtime_error("no kill case " + std::string(name));
}

// Child side of the action kill test: brings the game to the action, plays it on the
// prepared save and lets its animations end; the process is killed just before the n-th disk
// write counted from the action.
TEST(SavePlayChild, DISABLED_PlaysAnAction) {
  const char* folder = std::getenv("ZORVIK_CHILD_FOLDER");
  const char* action = std::getenv("ZORVIK_CHILD_ACTION");
  const char* killAt = std::getenv("ZORVIK_CHILD_KILL_AT");
  ASSERT_TRUE(folder && action && killAt);
  testing_support::SqliteWriteProbe probe;
  const KillCase& c = KillCaseNamed(action);
  GameHostOptions options = OptionsIn(folder);
  options.ads = c.ads;
  GameHost host(options);
  host.SetUtc(ActionUtc());
  host.Advance(GameSession::kStartSeconds);
  ASSERT_NE(GameManager::Instance, nullptr);
  if (c.setup) c.setup(host);
  ChildProcess::Report("ready");
  probe.KillAt(std::stoull(killAt));
  c.play(host);
  ChildProcess::Report("pressed");
  host.Advance(c.seconds);
  if (c.then) c.then(host);
  ChildProcess::Report("done after " + std::to_string(probe.Writes()) + " writes");
  probe.KillAt(0);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

class SaveKillTest : public testing::TestWithParam<KillCase> {};

TEST_P(SaveKillTest, AKillAtAnyWriteOfTheActionLeavesTheSaveAsBeforeOrAsAfterIt) {
  const KillCase& c = GetParam();
  TempFolder folder;
  const fs::path prepared = folder.Path() / "prepared";
  PrepareSave(prepared, [&c](SettingsStore& s) {
    // Online until the action's time: no time away is offered unless the case says so.
    s.SetString("PlayerTimeOnline", Helper::UtcNowToString(ActionUtc()));
    if (c.prefs) c.prefs(s);
  });

  // The save after each kill, and whether the press had ended by then.
  struct Killed {
    platform::Json state;
    bool pressed;
  };
  std::optional<platform::Json> after;
  std::vector<Killed> killed;
  for (int n = 1; !after; ++n) {
    ASSERT_LE(n, 100) << "the action did not end";
    const fs::path run = folder.Path() / ("run-" + std::to_string(n));
    fs::copy(prepared, run, fs::copy_options::recursive);
    ChildProcess child("SavePlayChild.DISABLED_PlaysAnAction",
                       {{"ZORVIK_CHILD_FOLDER", run.string()},
                        {"ZORVIK_CHILD_ACTION", c.name},
                        {"ZORVIK_CHILD_KILL_AT", std::to_string(n)},
                        {"ZORVIK_CHILD_UTC", ActionUtcText()}});
    ASSERT_EQ(child.NextReport(), "ready") << "the child failed before the action";
    const bool pressed = child.NextReport() == "pressed";
    const auto done = pressed ? child.NextReport() : std::nullopt;
    ASSERT_TRUE(child.Kill()) << "the child ended otherwise than by SIGKILL";
    platform::Json state = RawSave(run);
    if (done) {
      after = std::move(state);
    } else {
      killed.push_back({std::move(state), pressed});
    }
    fs::remove_all(run);
  }
  ASSERT_FALSE(killed.empty()) << "the action saved nothing";
  // Killed before the action's first write: the state it started from.
  const platform::Json before = killed.front().state;
  ASSERT_NE(before, *after) << "the action saved nothing";
  // Killed at the first write after the press: the state the press left.
  platform::Json pressed = *after;
  for (const Killed& k : killed) {
    if (!k.pressed) continue;
    pressed = k.state;
    break;
  }
  if (!c.then) {
    EXPECT_EQ(pressed, *after) << "written after the press: "
                               << platform::Json::diff(pressed, *after).dump();
  }
  for (std::size_t i = 0; i < killed.size(); ++i) {
    const platform::Json& state = killed[i].state;
    const platform::Json& first = killed[i].pressed ? pressed : before;
    const platform::Json& second = killed[i].pressed ? *after : pressed;
    if (state == first || state == second) continue;
    ADD_FAILURE() << "a kill at write " << i + 1 << " of " << killed.size()
                  << (killed[i].pressed ? " (after the press)" : " (in the press)")
                  << " left neither state; the difference from the one before: "
                  << platform::Json::diff(first, state).dump()
                  << "\nfrom the one after: " << platform::Json::diff(second, state).dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, SaveKillTest, testing::ValuesIn(kKillCases),
                         [](const auto& param) { return param.param.name; });

// ---- A save that cannot be written ----

// Two cars bought from 1000 coins, as played, are there after a relaunch.
void ExpectTwoPurchasesKept(const platform::Json& played, const platform::Json& relaunched) {
  EXPECT_NEAR(relaunched["player"]["Coins"].get<double>(), played["player"]["Coins"].get<double>(),
              1e-9);
  EXPECT_LT(played["player"]["Coins"].get<double>(), 1000.0 - 200.0);
  EXPECT_EQ(relaunched["player"]["ShopItemProfitPercent"][0], 2);
  int boxes = 0;
  for (const auto& cell : relaunched["board"]) boxes += cell["node"].is_null() ? 0 : 1;
  EXPECT_EQ(boxes, 2);
}

TEST(SavePlay, ABusySaveKeepsTheGameGoingTellsThePlayerOnceAndIsWrittenLater) {
  testing_support::SqliteWriteProbe probe;
  Game game([](SettingsStore& s) { s.SetString("PlayerCoins", "1000"); });
  GameHost& host = *game.host;
  host.Dump();  // clears the journal of shown messages
  std::string error;
  {
    // Another program holds the write lock past the busy time-out.
    testing_support::SqliteWriteLock lock(game.data / platform::SqliteSettingsStore::kFileName);
    const std::uint64_t sleepsBefore = probe.Sleeps();
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    host.Advance(3.0);
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    host.Advance(3.0);
    // No frame waited for the lock, the first refused write included: it is retried later.
    EXPECT_EQ(probe.Sleeps(), sleepsBefore);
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

  // For its owner only: it holds the open id of a pending cash-out.
  for (const char* name : {platform::SqliteSettingsStore::kFileName, "save.db-wal"}) {
    const fs::path file = game.data / name;
    if (!fs::exists(file)) continue;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << name;
  }

  host.Restart();
  host.Advance(GameSession::kStartSeconds);
  ExpectTwoPurchasesKept(played, host.Dump());
}

TEST(SavePlay, WhatALockedSaveCouldNotTakeAtTheQuitWaitsInAJournalForTheNextStart) {
  Game game([](SettingsStore& s) { s.SetString("PlayerCoins", "1000"); });
  const fs::path save = game.data / platform::SqliteSettingsStore::kFileName;
  const fs::path journal = save.string() + ".unsaved.json";
  platform::Json played;
  {
    // Another program holds the write lock from the first purchase until after the quit.
    testing_support::SqliteWriteLock lock(save);
    std::string error;
    for (int purchase = 0; purchase < 2; ++purchase) {
      ASSERT_TRUE(game.host->Press("buyCarButton", error)) << error;
      game.host->Advance(1.0);
    }
    played = game.host->Dump();
    game.host.reset();
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_EQ(fs::status(journal).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
  GameHost host(OptionsIn(game.data));
  host.Advance(GameSession::kStartSeconds);
  ExpectTwoPurchasesKept(played, host.Dump());
  EXPECT_FALSE(fs::exists(journal)) << "applied and written";
}

TEST(SavePlay, AReadOnlySavePlaysTellsThePlayerOnceAndIsNeverMovedAside) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  PrepareSave(data, [](SettingsStore& s) {
    s.SetString("PlayerCoins", "5000");
    s.SetInt("ItemStatic-0-0", 4);
  });
  const platform::Json before = RawSave(data);
  {
    testing_support::SqliteReadOnlyFiles readOnly;
    GameHost host(OptionsIn(data));
    // Every message shown, across the dumps (each dump empties the journal).
    std::vector<std::string> shown;
    const auto dump = [&] {
      platform::Json state = host.Dump();
      for (const auto& text : state["messages"]) shown.push_back(text.get<std::string>());
      return state;
    };
    host.Advance(GameSession::kStartSeconds);
    EXPECT_TRUE(SettingsStore::Current().IsReadOnly());
    EXPECT_NEAR(Coins(), 5000.0, 1e-9) << "the progress is there";
    EXPECT_FALSE(dump()["board"][0]["node"].is_null());
    std::string error;
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    host.Advance(2 * SaveManager::kSaveSeconds + 0.5);
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    host.Advance(2 * SaveManager::kSaveSeconds + 0.5);
    dump();
    EXPECT_LT(Coins(), 5000.0) << "the game plays on";
    int told = 0;
    for (const std::string& text : shown) {
      if (text.find("只读") != std::string::npos) ++told;
      EXPECT_NE(text, ApplicationLanguage::Text_description_save_failed);
    }
    EXPECT_EQ(told, 1);
  }
  EXPECT_EQ(RawSave(data), before) << "nothing was written";
  for (const auto& entry : fs::directory_iterator(data)) {
    EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
  }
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

// Saved values of the wrong kind or beyond what the game could have written: each is
// repaired to the nearest valid value, with a log line, and play goes on from it.
TEST(SavePlay, ImpossibleSavedValuesAreRepairedToTheNearestValidOnesWithALogLine) {
  std::vector<std::string> errors;
  platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::Error) errors.emplace_back(text);
  });
  Game game([](SettingsStore& s) {
    // Cars in the shooting row, so that nothing earns (0 is a gift box, not a car).
    s.SetInt("ItemStatic-0-0", -2);
    s.SetInt("ItemStatic-1-0", 31);
    s.SetInt("ItemStatic-2-0", -7);
    s.SetInt("ItemStatic-3-0", 999);
    s.SetString("PlayerDiamonds", "50");
    s.SetFloat("PlayerCoins", 1234.5f);
    s.SetInt("ShopBuyTimeItem-0", std::numeric_limits<int>::max());
    s.SetInt("PlayerExp", std::numeric_limits<int>::max() - 1);
    s.DeleteKey("TutorialId-1");
    s.SetString("TutorialId-1", "1");
  });
  platform::Log::SetSink({});
  GameHost& host = *game.host;
  const platform::Json dump = host.Dump();
  std::vector<int> levels;
  for (const auto& cell : dump["board"]) {
    if (cell["y"] == 0 && !cell["node"].is_null()) levels.push_back(cell["node"]["level"]);
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 30, 1, 30}));
  EXPECT_EQ(dump["player"]["Diamonds"], 50);
  EXPECT_NEAR(AtUnitZero(dump["player"]["Coins"], dump["player"]["CoinUnit"]), 1234.5, 1e-9);
  EXPECT_TRUE(dump["tutorial"]["completed"].get<bool>()) << "the first game is not played again";
  EXPECT_EQ(SettingsStore::Current().GetInt("ItemStatic-1-0"), 30) << "the repair is saved";
  const std::string price = dump["hud"]["item_price_buy"].get<std::string>();
  EXPECT_EQ(price.find("inf"), std::string::npos) << price;
  EXPECT_EQ(price.find("nan"), std::string::npos) << price;
  for (const char* what :
       {"car level -2", "car level 31", "car level -7", "car level 999",
        "\"PlayerDiamonds\" is not stored as an int", "\"PlayerCoins\" is not stored as a text",
        "\"TutorialId-1\" is not stored as an int"}) {
    bool logged = false;
    for (const std::string& line : errors) logged = logged || line.find(what) != std::string::npos;
    EXPECT_TRUE(logged) << what;
  }

  // Experience near the largest int: a merge saturates it instead of wrapping round.
  DragCell(host, 0, 0, 2, 0);
  host.Advance(1.0);
  EXPECT_GT(PlayerData::Exp, 0);
}

TEST(SavePlay, AHugeSavedBalanceShowsInItsUnitAndStopsAtTheLargestOne) {
  Game game([](SettingsStore& s) { s.SetString("PlayerCoins", "1e308"); });
  const std::string shown = game.host->Dump()["hud"]["_TextCoins"].get<std::string>();
  EXPECT_LE(shown.size(), 12u) << shown;
  EXPECT_LE(PlayerData::Coins, 10000.0);
}

}  // namespace
