// The offline-earnings window in a running game: when it opens and what it offers for the
// time away (capped by the table, the wall clock set back), and its three collections, of
// which only one pays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "battle/EnemyManager.h"
#include "board/GameActionManager.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "economy/OfflineManager.h"
#include "game/GameHost.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;
using testing_support::GameSession;
using Source = LedgerEnums::Source;

std::string StampFromNow(platform::UtcTime::duration offset) {
  return Helper::UtcNowToString(platform::Clock::UtcNow() + offset);
}

// Where a returning player's two level-5 cars stand.
enum class Cars { None, Earning, TopRowOnly };

// A returning player with two level-5 cars below the top row (or only in it, where they
// fire and earn nothing), away since `lastOnline`.
GameSession Away(const std::string& lastOnline, int diamonds = 0, Cars cars = Cars::Earning,
                 const char* ads = "none") {
  return GameSession(
      [&](platform::SettingsStore& store) {
        if (cars != Cars::None) {
          const char* row = cars == Cars::Earning ? "1" : "0";
          store.SetInt(std::string("ItemStatic-0-") + row, 5);
          store.SetInt(std::string("ItemStatic-1-") + row, 5);
          // A stronger car in the top row counts in the HUD's label, not in the pay.
          if (cars == Cars::Earning) store.SetInt("ItemStatic-0-0", 12);
        }
        store.SetInt("PlayerDiamonds", diamonds);
        store.SetString("PlayerTimeOnline", lastOnline);
      },
      GameSession::Player::Returning, [ads](GameHostOptions& options) { options.ads = ads; });
}

double Expanded(double value, int unit) {
  Helper::FixNumber(value, unit);
  return value * std::pow(1000.0, unit);
}

// The coins the offline window paid (the cars earn beside it once the board runs).
double Collected() {
  const LedgerTally& credited = Ledger::Credits(LedgerEnums::Currency::Coins, Source::Offline);
  return Expanded(credited.value, credited.unit);
}

double Offered() {
  const OfflineManager& offline = *OfflineManager::Instance;
  return Expanded(offline._RevenueOffline, offline._RevenueUnit);
}

// What the two earning cars make a second, from their table row.
double RatePerSecond() {
  const ItemNodeData* row = GameData::Instance->ItemDataGroup.GetDataItemWithLevel(5);
  return 2 * row->ProfitPerSec * std::pow(1000.0, row->ProfitPerSecUnit);
}

bool BattleRuns(GameHost& host) { return host.Dump()["battle"]["IsReady"].get<bool>(); }

// Lets every coin of a collection land.
void Land(GameHost& host) {
  for (int frame = 0; frame < 600 && GameActionManager::Instance->InFlightCount() > 0; ++frame) {
    host.Step();
  }
  ASSERT_EQ(GameActionManager::Instance->InFlightCount(), 0u);
}

bool Press(GameHost& host, const char* widget) {
  std::string error;
  const bool pressed = host.Press(widget, error);
  EXPECT_TRUE(pressed) << error;
  return pressed;
}

TEST(OfflinePlay, NothingToOfferOpensNoWindowWritesTheTimeAndStartsTheBattle) {
  struct Case {
    const char* name;
    platform::UtcTime::duration away;
    Cars cars;
    const char* stamp = nullptr;  // stored as it is, instead of `away`
  };
  for (const Case& c : {Case{"no car", -hours(2), Cars::None},
                        Case{"cars only in the top row, which earn nothing", -hours(2),
                             Cars::TopRowOnly},
                        Case{"no time away", seconds(0), Cars::Earning},
                        Case{"wall clock set back a day", hours(24), Cars::Earning},
                        Case{"a stamp that does not read", seconds(0), Cars::Earning, "yesterday"}}) {
    SCOPED_TRACE(c.name);
    GameSession game = Away(c.stamp ? c.stamp : StampFromNow(c.away), 0, c.cars);
    EXPECT_FALSE(OfflineManager::Instance->isOpen());
    EXPECT_TRUE(game.host().Dump()["dialog"].is_null());
    EXPECT_EQ(Collected(), 0.0);
    // The stored time is now (the game scene started within the last few seconds); with the
    // wall clock set back, the latest time the game has seen stays, so that setting the
    // clock forward again pays no day twice.
    const platform::UtcTime expected =
        platform::Clock::UtcNow() + std::max(c.away, platform::UtcTime::duration::zero());
    platform::UtcTime stored{};
    ASSERT_TRUE(Helper::TryParseUtcTime(
        platform::SettingsStore::Current().GetString("PlayerTimeOnline", ""), stored));
    EXPECT_LE(std::chrono::abs(expected - stored), seconds(8));
    game.host().Advance(3.0);
    EXPECT_TRUE(BattleRuns(game.host()));
  }
}

TEST(OfflinePlay, AClockSetBackAndForwardAgainPaysNoTimeAwayTwice) {
  double offered = 0.0;
  {
    GameSession game = Away(StampFromNow(seconds(0)));
    ASSERT_FALSE(OfflineManager::Instance->isOpen());
    for (int toggle = 0; toggle < 3; ++toggle) {
      game.RestartAfter(-hours(24));
      EXPECT_FALSE(OfflineManager::Instance->isOpen()) << "yesterday, toggle " << toggle;
      game.RestartAfter(hours(24));
      EXPECT_FALSE(OfflineManager::Instance->isOpen()) << "today again, toggle " << toggle;
    }
    EXPECT_EQ(Collected(), 0.0) << "no offline pay for a clock toggled back and forth";

    // Set back five hours, played a minute, then closed for a real hour: the hour is offered,
    // not the six hours the wall clock moved.
    game.RestartAfter(-hours(5));
    game.host().Advance(60.0);
    game.RestartAfter(hours(6));
    ASSERT_TRUE(OfflineManager::Instance->isOpen());
    offered = game.host().Dump()["offline"]["seconds"].get<double>();
  }
  GameSession control = Away(StampFromNow(-hours(1)));
  ASSERT_TRUE(OfflineManager::Instance->isOpen());
  const double anHour = control.host().Dump()["offline"]["seconds"].get<double>();
  EXPECT_NEAR(offered, anHour, 10.0);
}

TEST(OfflinePlay, TwoHoursAwayOfferTheTablesShareAndAHugeAbsenceOnlyTheCap) {
  struct Case {
    const char* name;
    platform::UtcTime::duration away;
    double paidSeconds;  // the absence as the table pays it
    double percent;
  };
  // The start scene's wait (about 6 s) counts as away too.
  for (const Case& c : {Case{"two hours", hours(2), 7200.0, 0.11},
                        Case{"a year", hours(24 * 365), 86400.0, 0.15}}) {
    SCOPED_TRACE(c.name);
    GameSession game = Away(StampFromNow(-c.away));
    ASSERT_TRUE(OfflineManager::Instance->isOpen());
    const double effective = OfflineManager::Instance->effectiveSeconds();
    EXPECT_NEAR(effective / c.percent, c.paidSeconds, c.paidSeconds == 86400.0 ? 0.01 : 8.0);
    EXPECT_NEAR(Offered(), RatePerSecond() * effective, Offered() * 1e-6);
    const platform::Json offline = game.host().Dump()["offline"];
    EXPECT_EQ(game.host().Dump()["dialog"], "OfflineManager");
    EXPECT_EQ(offline["_DescriptionTimeGoAway"],
              "获得 " + Helper::ConvertToTime(effective) + " 的收益");
    EXPECT_FALSE(BattleRuns(game.host())) << "the battle waits for the collection";
  }
}

TEST(OfflinePlay, EachCollectionPaysItsMultipleOnceAndStartsTheBattle) {
  struct Case {
    const char* name;
    const char* widget;
    double times;
    int diamondsLeft;
  };
  for (const Case& c : {Case{"single", "OfflineManager.clickClose", 1.0, 7},
                        Case{"diamonds", "OfflineManager.InteractUseDiamonds", 3.0, 2},
                        Case{"video", "OfflineManager._WatchAds", 7.0, 7}}) {
    SCOPED_TRACE(c.name);
    GameSession game = Away(StampFromNow(-hours(3)), 7, Cars::Earning, "grant");
    const double offered = Offered();
    ASSERT_GT(offered, 0.0);
    ASSERT_TRUE(Press(game.host(), c.widget));
    // The stand-in video plays 3 s before it answers.
    game.host().Advance(c.times == 7.0 ? 3.5 : 0.1);
    EXPECT_FALSE(OfflineManager::Instance->isOpen());
    Land(game.host());
    // The ledger books it all to the offline earnings, in the whole coins the window shows.
    EXPECT_NEAR(Collected(), std::nearbyint(offered * c.times), 1e-6);
    EXPECT_EQ(PlayerData::Diamonds, c.diamondsLeft);
    EXPECT_EQ(Ledger::Debits(LedgerEnums::Currency::Diamonds, Source::Offline).value,
              7 - c.diamondsLeft);
    game.host().Advance(3.0);
    EXPECT_TRUE(BattleRuns(game.host()));
    EXPECT_NEAR(Collected(), std::nearbyint(offered * c.times), 1e-6) << "nothing more is paid";
  }
}

TEST(OfflinePlay, OnlyOneMultiplierAppliesWhateverTheOrderOfTaps) {
  {
    // No ad provider: the video ends unwatched at once and the window stays; a "watched"
    // message nobody asked for pays nothing.
    GameSession game = Away(StampFromNow(-hours(3)), 20);
    ASSERT_TRUE(Press(game.host(), "OfflineManager._WatchAds"));
    game.host().Native("ShowRwardVideoCallback", "True");
    EXPECT_TRUE(OfflineManager::Instance->isOpen());
    EXPECT_EQ(Collected(), 0.0);
  }
  // While a video plays, the diamond and single collections are refused (the stand-in
  // video covers the screen; the calls below are what a tap would reach), so the video's
  // seven times is the only multiple paid.
  GameSession game = Away(StampFromNow(-hours(3)), 20, Cars::Earning, "grant");
  const double offered = Offered();
  ASSERT_TRUE(Press(game.host(), "OfflineManager._WatchAds"));
  OfflineManager::Instance->InteractUseDiamonds();
  OfflineManager::Instance->clickClose();
  EXPECT_TRUE(OfflineManager::Instance->isOpen());
  game.host().Advance(3.5);
  Land(game.host());
  EXPECT_NEAR(Collected(), std::nearbyint(offered * 7.0), 1e-6);
  EXPECT_EQ(PlayerData::Diamonds, 20);
  EXPECT_FALSE(game.host().Dump()["offline"]["_IsWatchAds"].get<bool>());
}

TEST(OfflinePlay, TooFewDiamondsSaysSoAndKeepsTheWindowOpen) {
  GameSession game = Away(StampFromNow(-hours(3)), 4);
  ASSERT_TRUE(Press(game.host(), "OfflineManager.InteractUseDiamonds"));
  const platform::Json dump = game.host().Dump();
  EXPECT_EQ(dump["dialog"], "OfflineManager");
  EXPECT_EQ(PlayerData::Diamonds, 4);
  bool told = false;
  for (const auto& text : dump["messages"]) told = told || text == "钻石不足";
  EXPECT_TRUE(told) << dump["messages"].dump();
}

TEST(OfflinePlay, AnAbsenceNotCollectedIsOfferedAgainAfterAPauseOrARelaunch) {
  const std::string away = StampFromNow(-hours(2));
  GameSession game = Away(away);
  ASSERT_TRUE(OfflineManager::Instance->isOpen());
  // Going to the background writes the last-online time, but not over an open offer.
  platform::Application::SetPaused(true);
  EXPECT_EQ(platform::SettingsStore::Current().GetString("PlayerTimeOnline", ""), away);
  platform::Application::SetPaused(false);
  game.Restart();
  ASSERT_TRUE(OfflineManager::Instance->isOpen());
  EXPECT_GE(OfflineManager::Instance->effectiveSeconds() / 0.11, 7200.0);

  // Collected, then relaunched at once: nothing more to offer.
  ASSERT_TRUE(Press(game.host(), "OfflineManager.clickClose"));
  Land(game.host());
  game.host().Advance(30.0);
  game.Restart();
  EXPECT_FALSE(OfflineManager::Instance->isOpen()) << "the time played is not time away";
}

}  // namespace
