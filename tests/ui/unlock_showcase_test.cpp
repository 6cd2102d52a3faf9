// The new-car showcase: opened by a merge to a new highest level, claimable once its entrance
// is over, paid once (three times after a video), collecting by itself while auto-merge runs,
// and showing two new levels one after the other, each with its own reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "battle/EnemyManager.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/SettingManager.h"
#include "ui/UIUnlockManager.h"
#include "ui/UnlockManager.h"

namespace {

using testing_support::GameSession;

// Seconds from the opening to the end of the entrance, with a margin.
constexpr double kEntranceSeconds = 4.0;
// Seconds the reward coins need to fly to the counter.
constexpr double kFlightSeconds = 3.0;

double Coins() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }

double TableReward(int level) {
  const ShareData& share = GameData::Instance->ShareData;
  return share.GetRewardValue(level) * std::pow(1000.0, share.GetRewardUnit(level));
}

// The table's reward held to the showcase's seconds of earnings: a board whose cars all fire
// earns nothing, so a coin a second.
double Reward(int level) { return std::min(TableReward(level), RewardSeconds::ShowcaseCap); }

double IdlePaid() {
  const LedgerTally& paid =
      Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::IdleEarning);
  return paid.value * std::pow(1000.0, paid.unit);
}

// A returning player with two level-1 cars in the shooting row (which earns nothing) and the
// battle held, so that only the showcase pays coins.
class Showcase {
 public:
  explicit Showcase(const std::function<void(platform::SettingsStore&)>& prefs = {},
                    const std::string& ads = {})
      : session_(
            [&prefs](platform::SettingsStore& s) {
              s.SetInt("ItemStatic-0-0", 1);
              s.SetInt("ItemStatic-1-0", 1);
              if (prefs) prefs(s);
            },
            GameSession::Player::Returning,
            [&ads](GameHostOptions& options) {
              if (!ads.empty()) options.ads = ads;
            }) {
    HoldBattle();
  }
  static void HoldBattle() {
    if (EnemyManager* enemies = EnemyManager::Instance) {
      enemies->RemoveLevel();
      enemies->RefreshSateGame(false);
    }
  }
  GameHost& host() { return session_.host(); }
  void Merge() {
    GameManager& board = *GameManager::Instance;
    host().DragWorld(board.GetPositionWithIndex(0, 0), board.GetPositionWithIndex(1, 0));
    host().Advance(1.0);
  }
  // A relaunch on the same save, with the battle held again.
  void Restart() {
    session_.Restart();
    HoldBattle();
  }
  UIUnlockManager& view() { return *UnlockManager::Instance->_UiUnlockManager; }
  bool Press(const char* name) {
    std::string error;
    return host().Press(name, error);
  }

 private:
  GameSession session_;
};

TEST(UnlockShowcase, AClaimDuringTheEntranceDoesNothingAfterItPaysOnce) {
  Showcase game;
  game.Merge();
  ASSERT_EQ(game.host().Dump()["dialog"], "UnlockManager");
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 2);
  ASSERT_TRUE(game.view().is_running_unlocked);
  ASSERT_NE(game.view().label_level, nullptr);
  EXPECT_EQ(game.view().label_level->text, "等级 2") << "the level of the car shown";
  const double before = Coins();
  game.view().Close();
  EXPECT_TRUE(UnlockManager::Instance->isOpen()) << "ignored during the entrance";

  game.host().Advance(kEntranceSeconds);
  ASSERT_FALSE(game.view().is_running_unlocked);
  ASSERT_TRUE(game.Press("UnlockManager.ClaimButton"));
  EXPECT_FALSE(UnlockManager::Instance->isOpen());
  game.view().Close();  // a second tap on the closing window
  game.host().Advance(kFlightSeconds);
  EXPECT_NEAR(Coins() - before, Reward(2), 1e-6);
  EXPECT_TRUE(game.host().Dump()["dialog"].is_null());
}

TEST(UnlockShowcase, AWatchedVideoPaysThreeTimes) {
  Showcase game({}, "grant");
  game.Merge();
  game.host().Advance(kEntranceSeconds);
  const double before = Coins();
  ASSERT_TRUE(game.Press("UnlockManager.ShareBtn"));
  // The stand-in video lasts 3 s and then answers as watched.
  game.host().Advance(4.0 + kFlightSeconds);
  EXPECT_NEAR(Coins() - before, 3.0 * Reward(2), 1e-6);
  EXPECT_FALSE(UnlockManager::Instance->isOpen());
}

TEST(UnlockShowcase, WhileAutoMergeRunsItCollectsOnceByItselfUnlessAVideoIsAwaited) {
  const auto autom = [](platform::SettingsStore& s) { s.SetInt("KeyTimeTotalAutom", 60); };
  {
    SCOPED_TRACE("no video");
    Showcase game(autom);
    game.Merge();
    const double before = Coins();
    game.host().Advance(kEntranceSeconds + 1.0);
    EXPECT_FALSE(UnlockManager::Instance->isOpen());
    game.host().Advance(kFlightSeconds);
    EXPECT_NEAR(Coins() - before, Reward(2), 1e-6);
  }
  {
    SCOPED_TRACE("a video awaited");
    Showcase game(autom, "grant");
    game.Merge();
    const double before = Coins();
    // The video is asked for as soon as the entrance allows it.
    for (int frame = 0; frame < 600 && game.view().is_running_unlocked; ++frame) game.host().Step();
    ASSERT_TRUE(game.Press("UnlockManager.ShareBtn"));
    game.host().Advance(2.0);
    EXPECT_TRUE(UnlockManager::Instance->isOpen()) << "no collection while the video plays";
    game.host().Advance(2.0 + kFlightSeconds);
    EXPECT_NEAR(Coins() - before, 3.0 * Reward(2), 1e-6);
  }
}

TEST(UnlockShowcase, TwoNewLevelsAreShownInTurnEachPayingItsOwnReward) {
  // A level-1 car earns below the shooting row, so that neither table row is held to the
  // earnings; its cycles are left out of the count.
  Showcase game([](platform::SettingsStore& s) { s.SetInt("ItemStatic-0-1", 1); });
  ASSERT_NE(TableReward(2), TableReward(3));
  UnlockManager::Instance->UnlockItemLevel(2);
  UnlockManager::Instance->UnlockItemLevel(3);
  const double before = Coins() - IdlePaid();
  game.host().Advance(kEntranceSeconds);
  EXPECT_EQ(UnlockManager::Instance->_Level, 2);
  ASSERT_TRUE(game.Press("UnlockManager.ClaimButton"));
  game.host().Advance(1.0);
  ASSERT_TRUE(UnlockManager::Instance->isOpen()) << "the next level's showcase";
  EXPECT_EQ(UnlockManager::Instance->_Level, 3);
  game.host().Advance(kEntranceSeconds);
  ASSERT_TRUE(game.Press("UnlockManager.ClaimButton"));
  game.host().Advance(kFlightSeconds);
  EXPECT_NEAR(Coins() - IdlePaid() - before, TableReward(2) + TableReward(3), 1e-6);
}

TEST(UnlockShowcase, AWindowThatTakesTheScreenOverPostponesTheShowcase) {
  Showcase game;
  game.Merge();
  ASSERT_TRUE(UnlockManager::Instance->isOpen());
  const double before = Coins();
  // The settings window opens over it during the entrance, and closes again.
  ASSERT_TRUE(SettingManager::Instance);
  SettingManager::Instance->EnableHud();
  EXPECT_FALSE(UnlockManager::Instance->isOpen());
  game.host().Advance(1.0);
  SettingManager::Instance->DisableHud();
  game.host().Advance(1.0);
  ASSERT_TRUE(UnlockManager::Instance->isOpen()) << "shown again";
  EXPECT_EQ(UnlockManager::Instance->_Level, 2);
  game.host().Advance(kEntranceSeconds);
  ASSERT_TRUE(game.Press("UnlockManager.ClaimButton"));
  game.host().Advance(kFlightSeconds);
  EXPECT_NEAR(Coins() - before, Reward(2), 1e-6);
}

TEST(UnlockShowcase, AShowcaseLeftUnclaimedWhenTheGameClosedIsShownAtTheNextStart) {
  Showcase game;
  game.Merge();
  ASSERT_TRUE(UnlockManager::Instance->isOpen());
  game.Restart();
  ASSERT_TRUE(UnlockManager::Instance->isOpen());
  EXPECT_EQ(UnlockManager::Instance->_Level, 2);
  const double before = Coins();
  game.host().Advance(kEntranceSeconds);
  ASSERT_TRUE(game.Press("UnlockManager.ClaimButton"));
  game.host().Advance(kFlightSeconds);
  EXPECT_NEAR(Coins() - before, Reward(2), 1e-6);
  game.Restart();
  EXPECT_FALSE(UnlockManager::Instance->isOpen()) << "paid once";
  EXPECT_TRUE(game.host().Dump()["dialog"].is_null());
}

// A paid mark the game could not have written owes nothing: no showcase opens and the mark
// is repaired to the highest level reached.
TEST(UnlockShowcase, AnImpossibleSavedPaidMarkOpensNoShowcase) {
  for (const int mark : {-40, 0, 31}) {
    SCOPED_TRACE(mark);
    Showcase game([mark](platform::SettingsStore& s) {
      s.SetInt("PlayerLevelUnlocked", 12);
      s.SetInt(UnlockManager::kPaidLevelKey, mark);
    });
    game.host().Advance(kEntranceSeconds);
    EXPECT_FALSE(UnlockManager::Instance->isOpen());
    EXPECT_EQ(game.host().Dump()["unlock"]["waiting"], 0);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt(UnlockManager::kPaidLevelKey, 0), 12);
  }
}

// The coins the claim path has paid so far.
double ClaimedCoins() {
  const LedgerTally paid =
      Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::Reward);
  return paid.value * std::pow(1000.0, paid.unit);
}

TEST(UnlockShowcase, AHighLevelPaysAtMostMinutesOfWhatTheBoardEarnsShownAsPaid) {
  // The share row of level 20 is worth far more than a few minutes of either board: one whose
  // cars all fire (which earns the one coin a second of the least reward) and one with a
  // level-10 car earning below them.
  for (const bool earning : {false, true}) {
    SCOPED_TRACE(earning ? "a car earning" : "all cars firing");
    for (const int times : {1, 3}) {
      Showcase game(
          [earning](platform::SettingsStore& s) {
            if (earning) s.SetInt("ItemStatic-0-1", 10);
          },
          "grant");
      double rate = 0.0;
      int rateUnit = 0;
      EarningManager::Instance->EarningRate(rate, rateUnit);
      const double perSecond = std::max(1.0, rate * std::pow(1000.0, rateUnit));
      EXPECT_EQ(perSecond > 1.0, earning);
      const double shown = RewardSeconds::ShowcaseCap * perSecond;
      ASSERT_LT(10 * shown, TableReward(20));
      UnlockManager::Instance->UnlockItemLevel(20);
      game.host().Advance(kEntranceSeconds);
      double value = shown;
      int unit = 0;
      Helper::FixUnit(value, unit);
      EXPECT_EQ(game.view().label_value_share->text,
                ApplicationManager::Instance->AppendFromUnit(value, unit));
      const double before = ClaimedCoins();
      ASSERT_TRUE(game.Press(times == 1 ? "UnlockManager.ClaimButton" : "UnlockManager.ShareBtn"));
      game.host().Advance(4.0 + kFlightSeconds);
      EXPECT_NEAR(ClaimedCoins() - before, times * shown, 1e-6 * shown);
    }
  }
}

}  // namespace
