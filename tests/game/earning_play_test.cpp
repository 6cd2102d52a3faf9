// Idle earnings in a running game: the cars saved on the board earn their cycles while the
// game runs, the shooting row does not, a paused game earns nothing, the income per second
// counts every car and the earning rate the rewards take only the cars that earn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/BasePlaneComponent.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "ui/TutorialEnums.h"
#include "ui/TutorialManager.h"

namespace {

void RunScript(GameHost& host, const std::string& text) {
  std::istringstream script(text);
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
}

GameHostOptions OptionsIn(const testing_support::TempFolder& folder) {
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  return options;
}

// A game on a fresh save folder with the manual clock, still in its start scene.
struct FreshGame {
  testing_support::TempFolder folder;
  GameHost host{OptionsIn(folder)};
};

double CoinsAtUnitZero() {
  double coins = PlayerData::Coins;
  int unit = PlayerData::CoinUnit;
  Helper::FixNumber(coins, unit);
  EXPECT_EQ(unit, 0);
  return coins;
}

struct Car {
  int x;
  int y;
  int level;
};

// A returning player's save with these cars on the board (the first tutorial is done, so no
// starter coins come in), relaunched and ready.
template <std::size_t N>
void StartWithCars(GameHost& host, const Car (&cars)[N]) {
  std::string setup;
  for (const Car& car : cars) {
    setup += "set-pref ItemStatic-" + std::to_string(car.x) + "-" + std::to_string(car.y) +
             " int " + std::to_string(car.level) + "\n";
  }
  RunScript(host, setup +
                      "set-pref TutorialId-1 int 1\nset-pref LoginTime string 01/01/2100 "
                      "00:00:00\nrestart\nwait 6\n");
}

TEST(EarningPlay, CarsOutsideTheShootingRowEarnTheirCyclesWhileTheGameRuns) {
  FreshGame game;
  GameHost& host = game.host;

  // Player level 1 opens two rows of four: row 0 shoots, row 1 earns. Levels 1 and 6 have
  // cycles of 2 and 2.5 s, which fit a minute exactly.
  const Car cars[] = {{0, 0, 1}, {3, 0, 6}, {0, 1, 1}, {2, 1, 6}, {3, 1, 6}};
  StartWithCars(host, cars);
  ASSERT_NE(EarningManager::Instance, nullptr);
  // The cars stay as placed: no idle hint opens the boxes the free-box timer drops. The battle
  // is held, so that no coins an enemy drops are counted as the cars'.
  TutorialManager::Instance->IsAutoTutorials = false;
  GameCommonVariable::isBattlePause = true;
  const ItemNodeGroupData& table = GameData::Instance->ItemDataGroup;

  double perMinute = 0.0;
  double perSecond = 0.0;
  for (const Car& car : cars) {
    const ItemNodeData& row = *table.GetDataItemWithLevel(car.level);
    ASSERT_EQ(row.ProfitPerSecUnit, 0);
    perSecond += row.ProfitPerSec;
    if (car.y == 0) continue;
    const double cycles = 60.0 / row.PerCircleTime;
    ASSERT_EQ(cycles, std::round(cycles)) << "level " << car.level;
    perMinute += static_cast<double>(row.ProfitPerSec * row.PerCircleTime) * cycles;
  }
  // The income per second counts the shooting row too, and the HUD shows it.
  EXPECT_NEAR(EarningManager::Instance->ProfitPerSec(), perSecond, 1e-4);
  EXPECT_EQ(EarningManager::Instance->ProfitUnit(), 0);
  const std::string shown = host.Dump()["hud"]["_TextProfitPerSec"];
  EXPECT_NE(shown.find(EarningManager::Instance->GetProfitPerSec()), std::string::npos) << shown;
  EXPECT_EQ(EarningManager::Instance->GetProfitPerSec(), "6276");

  const double before = CoinsAtUnitZero();
  host.Advance(60.0);
  const double earned = CoinsAtUnitZero() - before;
  EXPECT_NEAR(earned, perMinute, 1e-6 * perMinute);
  // The earning rate the rewards are worth is what the board really paid, not the label.
  double rate = 0.0;
  int rateUnit = 0;
  EarningManager::Instance->EarningRate(rate, rateUnit);
  EXPECT_EQ(rateUnit, 0);
  EXPECT_NEAR(rate * 60.0, perMinute, 1e-6 * perMinute);
  // A reward is worth what the cycles have paid on average: the rate, to within a cycle.
  double worth = 0.0;
  int worthUnit = 0;
  EarningManager::EarningsFor(30.0, worth, worthUnit);
  EXPECT_NEAR(worth * std::pow(1000.0, worthUnit), perMinute / 2, 0.05 * perMinute / 2);

  // While paused nothing is paid, and afterwards the cycles go on at the same rate.
  GameCommonVariable::isPause = true;
  host.Advance(30.0);
  EXPECT_NEAR(CoinsAtUnitZero() - before, earned, 1e-9);
  GameCommonVariable::isPause = false;
  host.Advance(60.0);
  EXPECT_NEAR(CoinsAtUnitZero() - before, 2 * earned, 2e-6 * perMinute);

  GameCommonVariable::isBattlePause = false;
  // Idle payments reach the save by the time the game closes: a relaunch keeps them.
  const double total = CoinsAtUnitZero();
  RunScript(host, "restart\nwait 6\n");
  EXPECT_NEAR(CoinsAtUnitZero(), total, 1e-9 * total);
}

TEST(EarningPlay, ATapOnACarPaysAtOnceAndTheCounterFollowsItsFlyingCoins) {
  FreshGame game;
  GameHost& host = game.host;
  // A level-5 car pays 60.6 coins a second on a 4 s cycle: a tap pays a tenth of the cycle.
  RunScript(host,
            "set-pref TutorialId-1 int 1\nset-pref LoginTime string 01/01/2100 00:00:00\nset-pref "
            "ItemStatic-1-1 int 5\nrestart\nwait 6\n");
  auto* car = dynamic_cast<BasePlaneComponent*>(GameManager::Instance->GetNodeInGrid(1, 1));
  ASSERT_NE(car, nullptr);
  GameCommonVariable::isPause = true;  // no cycle payments meanwhile

  car->TouchHit();
  const ItemNodeData& row = *GameData::Instance->ItemDataGroup.GetDataItemWithLevel(5);
  const double tap = static_cast<double>(row.ProfitPerSec * row.PerCircleTime * 0.1f);
  EXPECT_NEAR(CoinsAtUnitZero(), tap, 1e-9) << "credited at the tap";
  EXPECT_EQ(host.Dump()["hud"]["_TextCoins"], "0") << "the counter waits for the coins";
  host.Advance(2.2);
  EXPECT_NE(host.Dump()["hud"]["_TextCoins"], "0");
  EXPECT_NEAR(CoinsAtUnitZero(), tap, 1e-9);
  // Saved at the tap: a relaunch keeps them.
  RunScript(host, "restart\nwait 6\n");
  EXPECT_NEAR(PlayerData::Coins, tap, 1e-6);
}

TEST(EarningPlay, SimulatorTapsPayDragsMergeAndTheBinDeletesWithTheIncomeFollowing) {
  FreshGame game;
  GameHost& host = game.host;
  // All in the shooting row, so that only the tap pays.
  RunScript(host,
            "set-pref ItemStatic-0-0 int 1\nset-pref ItemStatic-1-0 int 1\n"
            "set-pref ItemStatic-2-0 int 5\nset-pref TutorialId-1 int 1\nset-pref LoginTime string "
            "01/01/2100 00:00:00\n"
            // Level 2 was reached before: the merge opens no showcase over the bin.
            "set-pref PlayerLevelUnlocked int 5\nrestart\nwait 6\n");
  const ItemNodeGroupData& table = GameData::Instance->ItemDataGroup;
  const ItemNodeData& five = *table.GetDataItemWithLevel(5);
  EXPECT_EQ(EarningManager::Instance->GetProfitPerSec(), "1066");

  RunScript(host, "tap-cell 2 0\nwait 2\n");
  EXPECT_NEAR(CoinsAtUnitZero(), static_cast<double>(five.ProfitPerSec * five.PerCircleTime * 0.1f),
              1e-9);

  RunScript(host, "drag-cell 0 0 1 0\nwait 1\n");
  const platform::Json board = host.Dump()["board"];
  EXPECT_TRUE(board[0]["node"].is_null());
  EXPECT_EQ(board[1]["node"]["level"], 2);
  TutorialManagerExtension::SaveCompleted(TutorialEnums::TutorialId::HowToPlayGame);
  RunScript(host, "drag-to-bin 2 0\nwait 1\n");
  EXPECT_TRUE(host.Dump()["board"][2]["node"].is_null());
  // One level-2 car is left in the sum.
  EXPECT_EQ(EarningManager::Instance->GetProfitPerSec(), "102");
  EXPECT_EQ(EarningManager::Instance->_DataInMining.size(), 1u);
}

// The first session of a player, scripted: the tutorial's two purchases (it opens their boxes),
// their merge, the showcase's claim and the car grid; then a minute of play, in which only a
// car below the shooting row earns.
TEST(EarningPlay, AfterTheFirstMergeAMinuteEarnsWhatTheCarsBelowTheShootingRowPay) {
  FreshGame game;
  GameHost& host = game.host;
  RunScript(host,
            "set-pref PlayerCoins string 1000\nrestart\nwait 6\n"
            "press buyCarButton\nwait 1\npress buyCarButton\nwait 1\n");
  std::vector<std::pair<int, int>> cells;
  const platform::Json dump = host.Dump();
  for (const auto& cell : dump["board"]) {
    if (!cell["node"].is_null()) cells.emplace_back(cell["x"].get<int>(), cell["y"].get<int>());
  }
  ASSERT_EQ(cells.size(), 2u);
  RunScript(host, "drag-cell " + std::to_string(cells[0].first) + " " +
                      std::to_string(cells[0].second) + " " + std::to_string(cells[1].first) + " " +
                      std::to_string(cells[1].second) + "\nwait 1.5\n");
  const auto* merged = dynamic_cast<const BasePlaneComponent*>(
      GameManager::Instance->GetNodeInGrid(cells[1].first, cells[1].second));
  ASSERT_NE(merged, nullptr);
  ASSERT_EQ(merged->GetLevel(), 2);
  EXPECT_EQ(EarningManager::Instance->_DataInMining.size(), 1u);
  // The rest of the tutorial; its end starts the battle.
  RunScript(host,
            "wait 4\npress UnlockManager.ClaimButton\nwait 1\npress "
            "TutorialMask.ClickCarGrids\nwait 1\n");
  ASSERT_TRUE(host.Dump()["battle"]["IsReady"].get<bool>());

  // The merge lands where the boxes stood; a minute there, then a minute below the shooting
  // row (the free-box timer drops closed boxes meanwhile, which earn nothing).
  const ItemNodeData& row = *GameData::Instance->ItemDataGroup.GetDataItemWithLevel(2);
  const double payment = static_cast<double>(row.ProfitPerSec * row.PerCircleTime);
  // The level-2 cycle (3.25 s) does not divide the minute: 18 or 19 payments, by its phase.
  const auto expectMinuteOfPayments = [&](double earned) {
    const double payments = std::round(earned / payment);
    EXPECT_NEAR(earned, payments * payment, 1e-6);
    EXPECT_GE(payments, std::floor(60.0 / row.PerCircleTime));
    EXPECT_LE(payments, std::ceil(60.0 / row.PerCircleTime));
  };
  // The cars' own cycles, apart from the coins the enemies drop as the battle goes on.
  const auto idle = [] {
    const LedgerTally& paid =
        Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::IdleEarning);
    return paid.value * std::pow(1000.0, paid.unit);
  };
  double before = idle();
  RunScript(host, "wait 60\n");
  if (cells[1].second == 0) {
    EXPECT_EQ(idle() - before, 0.0) << "the shooting row does not earn";
  } else {
    expectMinuteOfPayments(idle() - before);
  }
  // The full shooting row may have won the first level meanwhile: its popup goes first.
  if (host.Dump()["dialog"] == "LevelCompletion") {
    RunScript(host, "press LevelCompletion.Buttons1\nwait 4\n");
  }

  int below = cells[1].first;
  if (cells[1].second == 0) {
    below = -1;
    const platform::Json later = host.Dump();
    for (const auto& cell : later["board"]) {
      if (cell["y"] == 1 && cell["node"].is_null()) below = cell["x"].get<int>();
    }
    ASSERT_GE(below, 0);
    RunScript(host, "drag-cell " + std::to_string(cells[1].first) + " 0 " + std::to_string(below) +
                        " 1\nwait 0.5\n");
  }
  ASSERT_EQ(host.Dump()["board"][4 + below]["node"]["level"], 2);
  before = idle();
  RunScript(host, "wait 60\n");
  expectMinuteOfPayments(idle() - before);
}

}  // namespace

// The coin rewards are worth what the cars really paid over the last minutes: a strong car
// moved into the shooting row leaves the board earning little, yet a reward claimed just after
// still pays what playing had paid; once the record has moved past it, it pays the new rate.
TEST(EarningPlay, RewardsPayWhatTheCarsPaidOverTheLastMinutes) {
  FreshGame game;
  GameHost& host = game.host;
  // A full board of two rows (no free-box drops): level-1 cars but one level-5 car in the
  // earning row; the battle is held, so no popup or lost level stops the cycles.
  const Car cars[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1},
                      {0, 1, 5}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}};
  StartWithCars(host, cars);
  ASSERT_NE(EarningManager::Instance, nullptr);
  TutorialManager::Instance->IsAutoTutorials = false;
  GameCommonVariable::isBattlePause = true;
  const auto rateNow = [] {
    double value = 0.0;
    int unit = 0;
    EarningManager::Instance->EarningRate(value, unit);
    EXPECT_EQ(unit, 0);
    return value;
  };
  const auto worthOfAMinute = [] {
    double value = 0.0;
    int unit = 0;
    EarningManager::EarningsFor(60.0, value, unit);
    return value * std::pow(1000.0, unit);
  };
  const ItemNodeGroupData& table = GameData::Instance->ItemDataGroup;
  const double one = table.GetDataItemWithLevel(1)->ProfitPerSec;
  const double five = table.GetDataItemWithLevel(5)->ProfitPerSec;
  ASSERT_NEAR(rateNow(), five + 3 * one, 1e-6);
  // Before a minute has been played the board's rate stands for the average.
  EXPECT_NEAR(worthOfAMinute(), 60.0 * rateNow(), 1e-6);

  // Four minutes of 2 and 2.4 s cycles: the average is the rate, to within a cycle.
  host.Advance(240.0);
  const double strong = worthOfAMinute();
  EXPECT_NEAR(strong, 60.0 * (five + 3 * one), 0.02 * strong);

  // The level-5 car swaps places with a level-1 car of the shooting row: the board now earns
  // four level-1 cars, but the minutes before still count. (The held battle's backdrop takes
  // every touch, so the drag goes in a moment of play.)
  GameCommonVariable::isBattlePause = false;
  RunScript(host, "drag-cell 0 1 0 0\nwait 0.5\n");
  GameCommonVariable::isBattlePause = true;
  ASSERT_EQ(host.Dump()["board"][0]["node"]["level"], 5);
  EXPECT_NEAR(rateNow(), 4 * one, 1e-6);
  EXPECT_NEAR(worthOfAMinute(), strong, 0.01 * strong);

  // Once the record's minutes have all passed, a reward pays the new rate.
  host.Advance(60.0 * (EarningManager::kAverageMinutes + 2));
  EXPECT_NEAR(worthOfAMinute(), 60.0 * 4 * one, 0.02 * 60.0 * 4 * one);
  GameCommonVariable::isBattlePause = false;
}
