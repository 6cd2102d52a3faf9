// The HUD on a whole game with the shipped design tables: the car the purchase button offers,
// its two buttons, the free-purchase mode, the counter texts and the free-box timer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "core/ActionManagerExtension.h"
#include "core/Contains.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;

// The boxes it takes to fill the board of a returning player.
constexpr int kOpenCells = 8;

UIGameManager& Hud() {
  EXPECT_NE(UIGameManager::Instance, nullptr);
  return *UIGameManager::Instance;
}

GameManager& Board() {
  EXPECT_NE(GameManager::Instance, nullptr);
  return *GameManager::Instance;
}

// Makes the HUD work out its offer, price and buttons again after a test has written the player
// data directly.
void PostCoinsChanged() {
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUICoins);
}

// Counts every occupied cell, whether it holds a car or a box not yet opened.
int NodesOnBoard() {
  int n = 0;
  for (int x = 0; x < Board()._Column; ++x) {
    for (int y = 0; y < Board()._Row; ++y) n += Board().GetNodeInGrid(x, y) ? 1 : 0;
  }
  return n;
}

// One state of the player and the car level the button must then offer.
struct OfferCase {
  const char* name;
  int unlocked;
  // Cars bought per level.
  std::map<int, int> bought;
  int offered;
};

// With 6 levels unlocked the candidates are 2 and 1, with 12 they are 8 down to 3. In the fourth
// case level 3 wins at 105; once one has been bought it costs more than 106.25, where levels 5 and
// 4 tie, and the higher one is offered.
TEST(HudTest, TheButtonOffersTheCheapestCarPerLevelOneCarAmongTheCandidates) {
  // Fresh prices per level-1 car of the shipped table: 100, 100, 105, 106.25, 106.25, 109.4,
  // 112.5, 117.2 (level 8, priced in thousands).
  const OfferCase cases[] = {
      {"below 6 always level 1", 5, {}, 1},
      {"levels 2 and 1 tie, the higher stays", 6, {}, 2},
      {"a bought level 2 is dearer", 6, {{2, 1}}, 1},
      {"levels 8 down to 3, across units", 12, {}, 3},
      {"levels 5 and 4 tie once 3 is dearer", 12, {{3, 1}}, 5},
  };
  // All cases share one session, so each has to undo the purchases of the one before.
  GameSession session;
  GameHost& host = session.host();
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int level = 1; level <= PlayerData::kCarLevelCount; ++level) {
      const auto it = c.bought.find(level);
      // Levels not listed are written back to 0 bought, which restores their fresh price.
      PlayerData::SaveItemProfitCoefficient(level, it == c.bought.end() ? 0 : it->second);
    }
    PlayerData::LastLevelUnlocked = c.unlocked;
    PostCoinsChanged();
    const platform::Json hud = host.Dump()["hud"];
    EXPECT_EQ(hud["level_buying"], c.offered);
    EXPECT_EQ(hud["item_icon"], "car_" + std::to_string(c.offered));
  }
}

TEST(HudTest, TheGetCoinsButtonStandsInForThePurchaseButtonWhileTheCoinsFallShort) {
  // One coin short of the 100 a fresh level 1 car costs.
  GameSession session([](platform::SettingsStore& store) { store.SetString("PlayerCoins", "99"); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  platform::Json hud = host.Dump()["hud"];
  EXPECT_EQ(hud["item_price_buy"], "100");
  EXPECT_FALSE(hud["buyCarButton"]);
  EXPECT_TRUE(hud["GetCoinButton"]);
  std::string error;
  EXPECT_FALSE(host.Press("buyCarButton", error));
  ASSERT_TRUE(host.Press("GetCoinButton", error)) << error;
  EXPECT_EQ(Hud().ClickLackCoinCount, 2);

  // A tap that reaches the purchase anyway pays nothing and places nothing.
  Hud().InteractBuyItems();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 99.0);
  EXPECT_EQ(NodesOnBoard(), 0);

  // 99 and 1 make exactly the price, so this also shows that having just enough coins suffices.
  Board().CliamReward(ClaimRewardType::Coin, 1, 0, EquipmentEnums::AbilityId::None, BuffType::Box);
  host.Advance(1.0);  // the coin lands
  hud = host.Dump()["hud"];
  EXPECT_TRUE(hud["buyCarButton"]);
  EXPECT_FALSE(hud["GetCoinButton"]);
  EXPECT_EQ(hud["_TextCoins"], "100");
}

TEST(HudTest, FreePurchasesLastTenSecondsFromTheFirstTap) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  // The mode is switched on by hand, without the offer that grants it; the countdown starts only
  // with the first purchase.
  Hud().UnlimitedBuy = true;
  Hud().isGetUnlimited = true;
  PostCoinsChanged();
  std::string error;
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  EXPECT_EQ(host.Dump()["hud"]["item_price_buy"], "10s");
  host.Advance(3.2);
  // 6.8 s are left, shown as 7s.
  EXPECT_EQ(host.Dump()["hud"]["item_price_buy"], "7s");
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  EXPECT_EQ(NodesOnBoard(), 2);
  // The player had no coins from the start, so both cars were placed for nothing.
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 0.0);

  // 10.2 s after the first tap. The second tap, at 3.2 s, must not have prolonged the mode, or it
  // would still be on.
  host.Advance(7.0);
  const platform::Json hud = host.Dump()["hud"];
  EXPECT_FALSE(Hud().UnlimitedBuy);
  EXPECT_EQ(Hud().UnlimitedTime, UIGameManager::kUnlimitedSeconds);
  // Both free cars still counted: the price grew twice.
  EXPECT_EQ(hud["item_price_buy"], "104");
  // The normal rule is back: with no coins the price of 104 is out of reach.
  EXPECT_FALSE(hud["buyCarButton"]);
  EXPECT_TRUE(hud["GetCoinButton"]);
}

TEST(HudTest, CounterTexts) {
  GameSession session(
      [](platform::SettingsStore& store) {
        store.SetInt("PlayerDiamonds", 12);
        store.SetInt("PlayerExp", 5);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  host.Advance(0.3);
  platform::Json hud = host.Dump()["hud"];
  EXPECT_EQ(hud["_TextDiamonds"], "12");
  EXPECT_EQ(hud["_TextLevel"], "1");
  EXPECT_EQ(hud["_TextExp"], "5/13");
  EXPECT_NEAR(hud["_LevelProcess"].get<double>(), 5.0 / 13.0, 1e-6);

  // Past the last level of the table no experience is needed any more.
  Contains::ExpNeedReach = -1;
  Hud().RefreshExp();
  hud = host.Dump()["hud"];
  EXPECT_EQ(hud["_TextExp"], "MAX");
  EXPECT_EQ(hud["_LevelProcess"], 1.0);
}

TEST(HudTest, TheFreeBoxTimerWaitsForTheFirstTutorial) {
  GameSession session;
  // Longer than one 30 s period, so a running timer would have dropped a box by now.
  session.host().Advance(31.0);
  EXPECT_EQ(NodesOnBoard(), 0);
  // The timer counts down, so a value still near the full period shows that it was held, not
  // merely kept from dropping its box.
  EXPECT_GT(Hud()._CurrentProcessTimeGetReward, 25.0f);
}

TEST(HudTest, TheFreeBoxTimerDropsEveryThirtySecondsAndWaitsWhileTheBoardIsFull) {
  GameSession session([](platform::SettingsStore& store) {
    // Marks the first tutorial as done, without which the timer does not run.
    store.SetInt("TutorialId-1", 1);
    // A last login later than now counts as a clock set back, so the login calendar unlocks no day
    // at this start.
    store.SetString("LoginTime", "01/01/2100 00:00:00");
  });
  GameHost& host = session.host();
  // Counted from here rather than from the scene's start within the last frames.
  Hud()._CurrentProcessTimeGetReward = UIGameManager::kMaxTimeGetReward;
  host.Advance(29.8);
  EXPECT_EQ(NodesOnBoard(), 0);
  // 30.1 s in all, just past the period.
  host.Advance(0.3);
  EXPECT_EQ(NodesOnBoard(), 1);

  // One box is already there, so seven more fill the eight cells.
  for (int i = 1; i < kOpenCells; ++i) Board().SetBoxReward(1, false);
  host.Advance(31.0);
  // The time ran out with no free cell; this flag keeps the box owed until there is one.
  EXPECT_TRUE(Hud().is_max_time_touch);
  EXPECT_EQ(NodesOnBoard(), kOpenCells);

  // A cell is freed by hand in three steps: the node goes back to its pool, the grid forgets it,
  // and the cell is listed as free again for the next box.
  NodeComponent* node = Board().GetNodeInGrid(0, 0);
  ASSERT_NE(node, nullptr);
  node->ReturnToPool();
  Board().SetNodeInGrid(0, 0, nullptr);
  Board().SetFreeIndexGrid(0, 0);
  // A single step is enough: the owed box drops at once, without another 30 s, and clears the
  // flag.
  host.Step();
  EXPECT_EQ(NodesOnBoard(), kOpenCells);
  EXPECT_FALSE(Hud().is_max_time_touch);
}

}  // namespace
