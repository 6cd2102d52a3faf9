// The currency windows on a whole game: what each pays, for what, and when it refuses.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "economy/CocaManager.h"
#include "economy/DiamondManager.h"
#include "economy/FreeCoinRewardManager.h"
#include "economy/FreeKeepCarManager.h"
#include "economy/LackCoinManager.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;
using Prefs = std::function<void(platform::SettingsStore&)>;

// The stand-in video plays 3 s, then the reward flies for up to 2 s.
constexpr double kVideoAndFlight = 5.5;

double Coins() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }

double Price(int level) {
  double value = 0;
  int unit = 0;
  Helper::Car_CurrentPrice(level, value, unit);
  return value * std::pow(1000.0, unit);
}

class Game {
 public:
  explicit Game(const Prefs& prefs, const char* ads = "grant")
      : session_(prefs, GameSession::Player::Returning,
                 [ads](GameHostOptions& options) { options.ads = ads; }) {}

  GameHost& host() { return session_.host(); }
  GameSession& session() { return session_; }
  void Press(const std::string& name) {
    std::string error;
    ASSERT_TRUE(host().Press(name, error)) << error;
    host().Advance(0.5);
  }
  // The side menu stays out behind a window it opened.
  void FromMenu(const std::string& name) {
    if (!host().Dump()["hud"]["SideMenu"].get<bool>()) Press("MenuBtn");
    host().Advance(0.2);
    Press(name);
  }
  platform::Json Dialog() { return host().Dump()["dialog"]; }
  platform::Json Window(const char* name) { return host().Dump()["hud"]["windows"][name]; }

 private:
  GameSession session_;
};

Prefs Player(int unlocked, int level, const char* coins, int diamonds) {
  return [=](platform::SettingsStore& store) {
    store.SetInt("PlayerLevelUnlocked", unlocked);
    store.SetInt("PlayerLevel", level);
    store.SetString("PlayerCoins", coins);
    store.SetInt("PlayerDiamonds", diamonds);
  };
}

TEST(CurrencyWindows, LackOfCoinsPaysFourPricesThenTwoUntilTheNextVictory) {
  Game game(Player(10, 3, "0", 0));
  const double price = Price(6);
  bool first = true;
  for (const double times : {4.0, 2.0, 2.0}) {
    SCOPED_TRACE(times);
    // The first from the HUD's button; once the coins cover the car, as the purchase's offer.
    if (first) {
      game.Press("GetCoinButton");
    } else {
      LackCoinManager::Instance->EnableWheelRedPackManager(false);
      game.host().Advance(0.5);
    }
    first = false;
    ASSERT_EQ(game.Dialog(), "LackCoinManager");
    const double before = Coins();
    game.Press("LackCoinManager.button_reward");
    game.host().Advance(kVideoAndFlight);
    EXPECT_TRUE(game.Dialog().is_null());
    EXPECT_NEAR(Coins() - before, times * price, 1e-6 * times * price);
  }
  GameManager::Instance->ResetParameter();
  EXPECT_EQ(LackCoinManager::Instance->showCount, 0);
}

TEST(CurrencyWindows, TheFreePurchaseOfferFollowsACoinOfferWithinItsTimeFromLevelFive) {
  struct Case {
    const char* what;
    int level;
    bool coinOfferFirst;
    double waitAfter;
    bool offered;
  };
  const Case cases[] = {
      {"the first window after the start is a coin offer", 6, false, 0, false},
      {"within 600 s of a coin offer", 6, true, 10, true},
      {"600 s after a coin offer", 6, true, 601, false},
      {"never at player level 4", 4, true, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game(Player(12, c.level, "0", 0));
    LackCoinManager& lack = *LackCoinManager::Instance;
    if (c.coinOfferFirst) {
      lack.EnableWheelRedPackManager(false);
      lack.DisableHud();
    }
    game.host().Advance(c.waitAfter);
    lack.EnableWheelRedPackManager(true);
    EXPECT_EQ(lack.UnlimitedBuy, c.offered);
    EXPECT_EQ(game.Window("LackCoinManager")["RewardCoinText"] == "10秒免费购车", c.offered);
  }
}

TEST(CurrencyWindows, AWatchedFreePurchaseVideoGivesTenSecondsOfFreeCars) {
  Game game(Player(12, 6, "0", 0));
  LackCoinManager& lack = *LackCoinManager::Instance;
  lack.EnableWheelRedPackManager(false);
  lack.DisableHud();
  lack.EnableWheelRedPackManager(true);
  game.host().Advance(0.5);
  game.Press("LackCoinManager.button_reward");
  game.host().Advance(3.5);
  const UIGameManager& hud = *UIGameManager::Instance;
  EXPECT_TRUE(hud.UnlimitedBuy);
  EXPECT_TRUE(hud.isGetUnlimited);
  EXPECT_EQ(PlayerData::LoadPref("UnlimitedCount", 0), 4);
  // The banner flies to the HUD, then the window closes by itself.
  game.host().Advance(2.0);
  EXPECT_TRUE(game.Dialog().is_null());
  EXPECT_FALSE(game.host().Dump()["hud"]["UnlimitedDesc"].is_null());
  const double coins = Coins();
  game.Press("buyCarButton");
  EXPECT_EQ(Coins(), coins) << "a free car";
  EXPECT_EQ(game.host().Dump()["hud"]["texts"]["item_price_buy"], "10s");
}

TEST(CurrencyWindows, TheFreeCoinRewardIsATenthOfAPriceWithAFloorAndTwentyTimesForAVideo) {
  struct Case {
    const char* what;
    int unlocked;
    bool video;
  };
  const Case cases[] = {
      {"a small price is raised to the floor", 3, false},
      {"a large price is kept", 26, false},
      {"the video pays twenty times", 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game(Player(c.unlocked, 3, "0", 0));
    const double price = std::max(Price(std::max(2, c.unlocked - 4)), 100000.0);
    UIGameManager::Instance->UpdateRewardADButton(true);
    game.host().Advance(1.0);
    game.Press("RewardADButton");
    ASSERT_EQ(game.Dialog(), "FreeCoinRewardManager");
    const double before = Coins();
    game.Press(c.video ? "FreeCoinRewardManager.button_video"
                       : "FreeCoinRewardManager.button_claim");
    game.host().Advance(kVideoAndFlight);
    const double paid = price * static_cast<double>(0.1f) * (c.video ? 20.0 : 1.0);
    EXPECT_NEAR(Coins() - before, paid, 1e-6 * paid);
    EXPECT_GE(Coins() - before, 10000.0);
    EXPECT_TRUE(game.Dialog().is_null());
    EXPECT_FALSE(UIGameManager::Instance->RewardADBtnStatus) << "the offer is taken";
  }
}

TEST(CurrencyWindows, TheSideMenuEntryOffersTheFreeCoinsOnlyForAVideo) {
  Game game(Player(26, 3, "0", 0));
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    game.FromMenu("button_coin_reward");
    ASSERT_EQ(game.Dialog(), "FreeCoinRewardManager");
    std::string error;
    EXPECT_FALSE(game.host().Press("FreeCoinRewardManager.button_claim", error))
        << "no wave offer stands, so there is no free claim";
    FreeCoinRewardManager::Instance->OnClickBuy();
    game.host().Advance(kVideoAndFlight);
    EXPECT_EQ(Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::Reward).count, 0);
    game.Press("FreeCoinRewardManager.button_close");
  }
  game.FromMenu("button_coin_reward");
  game.Press("FreeCoinRewardManager.button_video");
  game.host().Advance(kVideoAndFlight);
  EXPECT_GT(Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::FreeVideo).count, 0)
      << "the video still pays";
}

TEST(CurrencyWindows, MoreCoinsCostTenDiamondsOrAVideoAndShortDiamondsKeepItOpen) {
  Game game(Player(9, 3, "0", 15));
  game.FromMenu("button_more_coin");
  game.Press("MoreCoinManager.button_buy");
  game.host().Advance(2.0);
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_NEAR(Coins(), Price(5), 1e-6 * Price(5));
  game.FromMenu("button_more_coin");
  game.Press("MoreCoinManager.button_buy");
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_EQ(game.Dialog(), "MoreCoinManager");
  game.Press("MoreCoinManager.button_video");
  game.host().Advance(kVideoAndFlight);
  EXPECT_NEAR(Coins(), 2 * Price(5), 2e-6 * Price(5));
}

TEST(CurrencyWindows, TheCocaExchangeSpendsTenThousandCoinsPerCocaOnlyWhenCovered) {
  Game game(Player(3, 3, "25000", 0));
  game.FromMenu("button_trade_coca");
  EXPECT_EQ(game.Window("CocaManager")["_IPValueExchange"], "1");
  game.Press("CocaManager.button_plus");
  game.Press("CocaManager.button_plus");
  EXPECT_FALSE(game.Window("CocaManager")["covered"].get<bool>()) << "3 coca cost 30000";
  game.Press("CocaManager.button_exchange");
  EXPECT_EQ(Coins(), 25000);
  game.Press("CocaManager.button_minus");
  game.Press("CocaManager.button_exchange");
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(PlayerData::Coca, 2);
  // Below 10000 coins Min offers nothing, which is covered and exchanges nothing.
  EXPECT_EQ(game.Window("CocaManager")["_IPValueExchange"], "0");
  EXPECT_TRUE(game.Window("CocaManager")["covered"].get<bool>());
  // It still saves both balances and refreshes both counters.
  using Action = ActionEnums::ActionID;
  int refreshes[2] = {0, 0};
  const int owner = 0;
  const EventCallback coins(&owner, [&refreshes](const std::any&) { ++refreshes[0]; });
  const EventCallback coca(&owner, [&refreshes](const std::any&) { ++refreshes[1]; });
  ActionManagerExtension::RegisterActionEvent(&owner, Action::RefreshUICoins, coins);
  ActionManagerExtension::RegisterActionEvent(&owner, Action::RefreshUICoca, coca);
  game.Press("CocaManager.button_exchange");
  ActionManagerExtension::RemoveActionEvent(&owner, Action::RefreshUICoins, coins);
  ActionManagerExtension::RemoveActionEvent(&owner, Action::RefreshUICoca, coca);
  EXPECT_EQ(refreshes[0], 1);
  EXPECT_EQ(refreshes[1], 1);
  EXPECT_EQ(Coins(), 5000);
  // Max exchanges every coin for its fraction of coca.
  game.Press("CocaManager.button_max");
  game.Press("CocaManager.button_exchange");
  EXPECT_EQ(Coins(), 0);
  EXPECT_DOUBLE_EQ(PlayerData::Coca, 2.5);
  game.session().Restart();
  EXPECT_DOUBLE_EQ(PlayerData::Coca, 2.5);
}

TEST(CurrencyWindows, TheFreeDiamondItemWaitsTwoMinutesBetweenVideos) {
  Game game(Player(3, 3, "0", 0));
  game.FromMenu("button_diamonds_shop");
  game.Press("DiamondManager._ItemViewFree");
  game.host().Advance(kVideoAndFlight);
  EXPECT_EQ(PlayerData::Diamonds, 15);
  platform::Json shop = game.Window("DiamondManager");
  EXPECT_TRUE(shop["items"][0]["IsLocked"].get<bool>());
  EXPECT_NEAR(shop["_TimeForWaiting"].get<int>(), 115, 2);
  game.Press("DiamondManager._ItemViewFree");
  game.host().Advance(kVideoAndFlight);
  EXPECT_EQ(PlayerData::Diamonds, 15) << "locked";
  game.Press("DiamondManager._ItemViews1");
  game.host().Advance(kVideoAndFlight);
  EXPECT_EQ(PlayerData::Diamonds, 30) << "the other items have no wait";
  game.host().Advance(110);
  shop = game.Window("DiamondManager");
  EXPECT_FALSE(shop["items"][0]["IsLocked"].get<bool>());
  EXPECT_EQ(shop["_TextNextTimeViewFree"], "立即观看");
}

// A keep-car offer for the car of level 5 that stood on cell (1, 2).
void OfferKeepCar(GameHost& host) {
  GameManager& board = *GameManager::Instance;
  NodeComponent* held =
      board.SetBaseItemGrid(board._ItemNodeGroupData->GetDataItemWithLevel(5), 1, 2, [] {});
  host.Advance(0.5);
  ASSERT_NE(held, nullptr);
  board.SetNodeInGrid(1, 2, nullptr);
  board.SetFreeIndexGrid(1, 2);
  held->ReturnToPool();
  held->SetDisable();
  board.keepCarData = board._ItemNodeGroupData->GetDataItemWithLevel(5);
  board.keepNodeComponent = held;
  FreeKeepCarManager::Instance->SetCarIcon(5);
  FreeKeepCarManager::Instance->EnableHud();
  host.Advance(0.5);
}

TEST(CurrencyWindows, TheKeptCarComesBackForTwoDiamondsOrAVideoAndAFailedVideoDropsIt) {
  struct Case {
    const char* what;
    const char* ads;
    const char* button;
    int diamonds;
    bool fillCell;
    bool kept;
    int diamondsAfter;
  };
  const Case cases[] = {
      {"two diamonds", "none", "FreeKeepCarManager.button_buy", 3, false, true, 1},
      {"short of diamonds", "none", "FreeKeepCarManager.button_buy", 1, false, false, 1},
      {"a filled cell is not sold", "none", "FreeKeepCarManager.button_buy", 3, true, false, 3},
      {"a watched video", "grant", "FreeKeepCarManager.button_video", 0, false, true, 0},
      {"a failed video", "none", "FreeKeepCarManager.button_video", 0, false, false, 0},
      {"the close button", "none", "FreeKeepCarManager.button_close", 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game(Player(9, 8, "0", c.diamonds), c.ads);
    OfferKeepCar(game.host());
    ASSERT_EQ(game.Dialog(), "FreeKeepCarManager");
    EXPECT_EQ(game.Window("FreeKeepCarManager")["level"], 5);
    GameManager& board = *GameManager::Instance;
    if (c.fillCell) {
      board.SetBaseItemGrid(board._ItemNodeGroupData->GetDataItemWithLevel(1), 1, 2, [] {});
    }
    game.Press(c.button);
    game.host().Advance(4.0);
    const NodeComponent* car = board.GetNodeInGrid(1, 2);
    EXPECT_EQ(car && car->GetLevel() == 5, c.kept);
    EXPECT_EQ(PlayerData::Diamonds, c.diamondsAfter);
    if (c.diamonds >= 2 || std::string(c.button) != "FreeKeepCarManager.button_buy") {
      EXPECT_TRUE(game.Dialog().is_null());
      EXPECT_EQ(board.keepCarData, nullptr);
    }
  }
}

TEST(CurrencyWindows, AMergeOffersToKeepTheMergedAwayCarOnItsCell) {
  Game game([](platform::SettingsStore& store) {
    Player(9, 8, "0", 5)(store);
    for (int y = 1; y <= 2; ++y) {
      for (int x = 0; x < 4; ++x)
        store.SetInt(
            TextFormat::Format("ItemStatic-{0}-{1}", {std::to_string(x), std::to_string(y)}), 5);
    }
  });
  GameManager& board = *GameManager::Instance;
  // Each merge offers with probability one half once three merges went by; four pairs.
  int from = -1;
  for (int pair = 0; pair < 4 && game.Dialog().is_null(); ++pair) {
    const int x = (pair % 2) * 2;
    const int y = 1 + pair / 2;
    board.MergeKeep_Count = 3;
    game.host().DragWorld(board.GetPositionWithIndex(x, y), board.GetPositionWithIndex(x + 1, y));
    game.host().Advance(1.5);
    from = x + 4 * y;
  }
  ASSERT_EQ(game.Dialog(), "FreeKeepCarManager");
  const int x = from % 4;
  const int y = from / 4;
  EXPECT_EQ(board.GetNodeInGrid(x + 1, y)->GetLevel(), 6);
  EXPECT_EQ(board.GetNodeInGrid(x, y), nullptr);
  game.Press("FreeKeepCarManager.button_buy");
  game.host().Advance(1.0);
  ASSERT_NE(board.GetNodeInGrid(x, y), nullptr);
  EXPECT_EQ(board.GetNodeInGrid(x, y)->GetLevel(), 5);
  EXPECT_EQ(PlayerData::Diamonds, 3);
  game.session().Restart();
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(x, y), 5) << "the kept car is saved";
}

}  // namespace
