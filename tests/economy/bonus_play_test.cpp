// The bonus currency in a running game: when it shows after the last one was taken, and
// what a tap on it does (free coins at once, anything else through the popup's video).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "board/GameActionManager.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/MissionEnums.h"
#include "core/PlayerData.h"
#include "core/tables/BonusData.h"
#include "economy/BonusManager.h"
#include "game/GameHost.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "support/game_session.h"

namespace {

using BonusId = BonusEnums::BonusId;
using testing_support::GameSession;

// A returning player with an earning car of level 4; `firing` puts a car of that level in the
// top row too, which counts in the HUD's label but earns nothing.
GameSession Returning(const char* ads = "none", int firing = 0) {
  return GameSession(
      [firing](platform::SettingsStore& store) {
        store.SetInt("ItemStatic-0-1", 4);
        if (firing > 0) store.SetInt("ItemStatic-0-0", firing);
        // Missions count from player level 3.
        store.SetInt("PlayerLevel", 3);
        // Taken long ago: the first one shows at once.
        store.SetString("PlayerAppearCurrency", "01/01/2000");
      },
      GameSession::Player::Returning, [ads](GameHostOptions& options) { options.ads = ads; });
}

// A table of one currency, so that the draw is known.
BonusData Only(BonusId id, int quantity) {
  BonusData table;
  table._BonusProperties = {{id, quantity, "bonus_icon", 1}};
  return table;
}

void TakenSecondsAgo(double seconds) {
  PlayerData::_LastTimeAppearBonusCurrency = Helper::UtcNowToString(
      platform::Clock::UtcNow() - std::chrono::duration_cast<platform::UtcTime::duration>(
                                      std::chrono::duration<double>(seconds)));
}

// Steps until the object shows; the seconds it took, or -1 past `bound`.
double SecondsUntilShown(GameHost& host, double bound) {
  for (int frame = 0; frame * GameHost::kFrameSeconds <= bound; ++frame) {
    if (BonusManager::Instance->is_enabled_bonus_currency) return frame * GameHost::kFrameSeconds;
    host.Step();
  }
  return -1.0;
}

double Expanded(double value, int unit) {
  Helper::FixNumber(value, unit);
  return value * std::pow(1000.0, unit);
}

void Land(GameHost& host) {
  for (int frame = 0; frame < 600 && GameActionManager::Instance->InFlightCount() > 0; ++frame) {
    host.Step();
  }
}

void TapTheBonus(GameHost& host) {
  host.TouchWorld(BonusManager::Instance->transform_bonus_coins->position());
}

TEST(BonusPlay, ShowsThirtySecondsAfterTheLastOneWasTaken) {
  GameSession game = Returning();
  BonusManager& bonus = *BonusManager::Instance;
  struct Case {
    const char* name;
    double takenAgo;
    double showsAfter;
  };
  for (const Case& c : {Case{"ten seconds ago", 10.0, 20.0}, Case{"thirty seconds ago", 30.0, 0.0},
                        Case{"an hour ago", 3600.0, 0.0},
                        Case{"a day ahead (the clock was set back)", -86400.0, 30.0}}) {
    SCOPED_TRACE(c.name);
    TakenSecondsAgo(c.takenAgo);
    bonus.RestartAppearance();
    EXPECT_FALSE(bonus.is_enabled_bonus_currency) << "a restart hides it first";
    // Stamps hold whole seconds, so the wait may end up to a second early.
    const double shown = SecondsUntilShown(game.host(), 40.0);
    EXPECT_GT(shown, c.showsAfter - 1.0);
    EXPECT_LE(shown, c.showsAfter + 0.1);
    // It stays shown, grown, once the shrink of the restart is over.
    game.host().Advance(1.0);
    EXPECT_TRUE(bonus.transform_bonus_coins->activeInHierarchy());
  }
  // Coming back from the background restarts the wait the same way.
  TakenSecondsAgo(10.0);
  platform::Application::SetPaused(true);
  platform::Application::SetPaused(false);
  const double shown = SecondsUntilShown(game.host(), 40.0);
  EXPECT_GT(shown, 19.0);
  EXPECT_LE(shown, 20.1);
}

TEST(BonusPlay, ATapOnFreeCoinsPaysTheShownAmountAndTheNextComesThirtySecondsLater) {
  GameSession game = Returning("none", 12);
  BonusManager& bonus = *BonusManager::Instance;
  const BonusData table = Only(BonusId::FreeCash, 60);
  bonus._CurrencyData = &table;
  bonus.RestartAppearance();
  ASSERT_GE(SecondsUntilShown(game.host(), 1.0), 0.0);
  const double shown = Expanded(bonus.profit, bonus.profit_unit);
  const ItemNodeData& earning = *GameData::Instance->ItemDataGroup.GetDataItemWithLevel(4);
  EXPECT_NEAR(shown, 60.0 * Expanded(earning.ProfitPerSec, earning.ProfitPerSecUnit), 1e-6 * shown)
      << "a minute of what the earning car makes";
  const double before = Expanded(PlayerData::Coins, PlayerData::CoinUnit);

  // A touch beside it is the board's.
  game.host().TouchWorld(bonus.transform_bonus_coins->position() + platform::Vec3{3, 0, 0});
  EXPECT_TRUE(bonus.is_enabled_bonus_currency);

  const int bonusesCounted =
      PlayerData::MissionId[static_cast<int>(MissionEnums::MissionId::GetBonus)];
  TapTheBonus(game.host());
  EXPECT_EQ(PlayerData::MissionId[static_cast<int>(MissionEnums::MissionId::GetBonus)],
            bonusesCounted + 1)
      << "the missions count a bonus taken";
  const double tappedAt = platform::Time::unscaledTime();
  EXPECT_FALSE(bonus.is_enabled_bonus_currency);
  EXPECT_TRUE(game.host().Dump()["dialog"].is_null());
  Land(game.host());
  // The car earns beside it: at least the shown amount has landed, and not twice.
  const double gained = Expanded(PlayerData::Coins, PlayerData::CoinUnit) - before;
  EXPECT_GE(gained, shown - 1e-6);
  EXPECT_LT(gained, 2 * shown);
  const LedgerTally& credited =
      Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::Bonus);
  EXPECT_NEAR(Expanded(credited.value, credited.unit), shown, shown * 1e-6) << "booked as a bonus";
  // Whole coins, the number its label showed.
  EXPECT_EQ(Expanded(credited.value, credited.unit), std::round(shown));
  EXPECT_EQ(game.host().Dump()["bonus"]["label_value_get"],
            ApplicationManager::Instance->AppendFromCashUnit(credited.value, credited.unit));
  ASSERT_GE(SecondsUntilShown(game.host(), 40.0), 0.0);
  const double next = platform::Time::unscaledTime() - tappedAt;
  EXPECT_GT(next, 29.0);
  EXPECT_LE(next, 30.1);
}

TEST(BonusPlay, ATapOnDiamondsOpensThePopupThatPaysAfterAWatchedVideo) {
  {
    GameSession game = Returning();
    BonusManager& bonus = *BonusManager::Instance;
    const BonusData table = Only(BonusId::FreeDiamonds, 5);
    bonus._CurrencyData = &table;
    bonus.RestartAppearance();
    ASSERT_GE(SecondsUntilShown(game.host(), 1.0), 0.0);
    TapTheBonus(game.host());
    EXPECT_EQ(game.host().Dump()["dialog"], "BonusManager");
    EXPECT_EQ(game.host().Dump()["bonus"]["label_value_get"], "5");
    std::string error;
    // No ad provider: nothing is paid and the popup stays until closed.
    ASSERT_TRUE(game.host().Press("BonusManager.InteractWatchAdsForReward", error)) << error;
    EXPECT_EQ(PlayerData::Diamonds, 0);
    EXPECT_TRUE(bonus.IsEnable);
    ASSERT_TRUE(game.host().Press("BonusManager.InteractClose", error)) << error;
    game.host().Advance(0.5);
    EXPECT_TRUE(game.host().Dump()["dialog"].is_null());
    EXPECT_TRUE(bonus.is_enabled_bonus_currency) << "closing leaves it to be taken later";
  }
  GameSession game = Returning("grant");
  BonusManager& bonus = *BonusManager::Instance;
  const BonusData table = Only(BonusId::FreeDiamonds, 5);
  bonus._CurrencyData = &table;
  bonus.RestartAppearance();
  ASSERT_GE(SecondsUntilShown(game.host(), 1.0), 0.0);
  TapTheBonus(game.host());
  std::string error;
  ASSERT_TRUE(game.host().Press("BonusManager.InteractWatchAdsForReward", error)) << error;
  game.host().Advance(3.5);
  Land(game.host());
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_FALSE(bonus.IsEnable);
  EXPECT_FALSE(bonus.is_enabled_bonus_currency);
}

TEST(BonusPlay, TheFlightHoldsStillWhileTheGameIsPausedAndGoesOnAfter) {
  GameSession game = Returning();
  BonusManager& bonus = *BonusManager::Instance;
  bonus.RestartAppearance();
  ASSERT_GE(SecondsUntilShown(game.host(), 1.0), 0.0);
  const platform::Node& carrier = bonus.fx_moving_bonus->node();
  std::string error;
  // The pause panel, and a window (the bonus's own popup) over the board.
  struct Case {
    const char* name;
    const char* open;
    const char* close;
  };
  for (const Case& c : {Case{"pause panel", "PauseTransform", "ResumeTransform"},
                        Case{"popup", nullptr, "BonusManager.InteractClose"}}) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      ASSERT_TRUE(game.host().Press(c.open, error)) << error;
    } else {
      TapTheBonus(game.host());
      ASSERT_EQ(game.host().Dump()["dialog"], "BonusManager");
    }
    game.host().Advance(0.5);
    const platform::Vec3 held = carrier.position();
    game.host().Advance(2.0);
    EXPECT_EQ(carrier.position().x, held.x);
    EXPECT_EQ(carrier.position().y, held.y);
    ASSERT_TRUE(game.host().Press(c.close, error)) << error;
    // Past the resume button's slide.
    game.host().Advance(2.0);
    EXPECT_NE(carrier.position().x, held.x) << "it flies on once the game goes on";
  }
}

}  // namespace
