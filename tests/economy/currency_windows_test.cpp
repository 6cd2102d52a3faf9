// The currency windows on a whole game: what each pays, for what, and when it refuses.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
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


// A returning player's session with the given prefs and ad provider, driven through the host's
// named widgets and read back through its dump. A case that needs fresh state builds its own Game.
class Game {
 public:
  explicit Game(const Prefs& prefs, const char* ads = "grant")
      : session_(prefs, GameSession::Player::Returning,
                 [ads](GameHostOptions& options) { options.ads = ads; }) {}

  GameHost& host() { return session_.host(); }
  GameSession& session() { return session_; }
  // A refused press fails the test, but the ASSERT returns only from here and the caller goes on.
  // Each press also costs 0.5 s of game time, which counts in every timing below.
  void Press(const std::string& name) {
    std::string error;
    ASSERT_TRUE(host().Press(name, error)) << error;
    host().Advance(0.5);
  }
  // The side menu stays out behind a window it opened.
  void FromMenu(const std::string& name) {
    // MenuBtn is pressed only while the dump shows the menu in, so a second visit in the same test
    // goes straight to the entry.
    if (!host().Dump()["hud"]["SideMenu"].get<bool>()) Press("MenuBtn");
    host().Advance(0.2);
    Press(name);
  }
  // The name of the open window, or JSON null when none is open; tests check is_null() for a
  // window that closed.
  platform::Json Dialog() { return host().Dump()["dialog"]; }
  platform::Json Window(const char* name) { return host().Dump()["hud"]["windows"][name]; }

 private:
  GameSession session_;
};

// The lambda copies the pointer `coins`, not its characters, so the text must outlive the returned
// function; the callers pass literals.
Prefs Player(int unlocked, int level, const char* coins, int diamonds) {
  return [=](platform::SettingsStore& store) {
    store.SetInt("PlayerLevelUnlocked", unlocked);
    store.SetInt("PlayerLevel", level);
    store.SetString("PlayerCoins", coins);
    store.SetInt("PlayerDiamonds", diamonds);
  };
}

// The same player with two cars of `earning` below the top row and one of `firing` in it.
Prefs PlayerWithCars(int unlocked, int level, int diamonds, int earning, int firing) {
  // Keys read ItemStatic-x-y with y = 0 for the top row: the earning cars stand on (0, 1) and (1,
  // 1), the firing one on (0, 0). Coins start at "0".
  return [=](platform::SettingsStore& store) {
    Player(unlocked, level, "0", diamonds)(store);
    store.SetInt("ItemStatic-0-1", earning);
    store.SetInt("ItemStatic-1-1", earning);
    store.SetInt("ItemStatic-0-0", firing);
  };
}

// Coins a second of one car of the level, from its table row.
double CarProfit(int level) {
  const ItemNodeData* row = GameData::Instance->ItemDataGroup.GetDataItemWithLevel(level);
  return row->ProfitPerSec * std::pow(1000.0, row->ProfitPerSecUnit);
}

// What PlayerWithCars's board earns in `seconds`: the top row's car earns nothing.
double EarnedIn(double seconds, int earning) {
  // The 2 stands for the two earning cars, so 240 s is worth 480 times one car's profit a second.
  // Level 0 means no cars and returns before the table is asked for a row.
  return earning > 0 ? seconds * 2 * CarProfit(earning) : 0.0;
}

// A reward of `paid` coins landed, beside what the cars earned while it was on its way.
void ExpectPaid(double gained, double paid, int earning) {
  // Both bounds leave one part in a million for rounding. The upper one also allows 6.5 s of car
  // earnings: a press and the wait after it take 0.5 + 5.5 = 6 s.
  EXPECT_GE(gained, paid * (1 - 1e-6));
  EXPECT_LE(gained, paid * (1 + 1e-6) + EarnedIn(kVideoAndFlight + 1.0, earning));
}

// Measures the gain of three windows in a row, then checks that resetting the level's parameters
// puts the show count back to 0.
TEST(CurrencyWindows, LackOfCoinsPaysFourMinutesOfEarningsThenTwoUntilTheNextVictory) {
  Game game(PlayerWithCars(10, 3, 0, 6, 9));
  bool first = true;
  // The third round shows that the amount stays at two minutes after the first drop instead of
  // shrinking again.
  for (const double seconds : {240.0, 120.0, 120.0}) {
    SCOPED_TRACE(seconds);
    // The first from the HUD's button; once the coins cover the car, as the purchase's offer.
    if (first) {
      game.Press("GetCoinButton");
    } else {
      // False asks for the plain coin offer; true, used in the tests below, allows the free
      // purchase in its place.
      LackCoinManager::Instance->EnableWheelRedPackManager(false);
      game.host().Advance(0.5);
    }
    first = false;
    ASSERT_EQ(game.Dialog(), "LackCoinManager");
    const double before = Coins();
    game.Press("LackCoinManager.button_reward");
    game.host().Advance(kVideoAndFlight);
    EXPECT_TRUE(game.Dialog().is_null());
    ExpectPaid(Coins() - before, EarnedIn(seconds, 6), 6);
  }
  GameManager::Instance->ResetParameter();
  EXPECT_EQ(LackCoinManager::Instance->showCount, 0);
}

// Each case starts its own game, so no coin offer from an earlier case counts towards the 600 s.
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
    // The coin offer is shown and closed without taking its reward: having been shown is enough to
    // make the free purchase follow.
    if (c.coinOfferFirst) {
      lack.EnableWheelRedPackManager(false);
      lack.DisableHud();
    }
    game.host().Advance(c.waitAfter);
    lack.EnableWheelRedPackManager(true);
    EXPECT_EQ(lack.UnlimitedBuy, c.offered);
    // The text, "free cars for 10 s", has to appear exactly when the flag is set, so a coin offer
    // showing it fails as well.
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
  // With the 0.5 s of the press this is 4 s: the 3 s video is over, while the window is still open
  // for its banner.
  game.host().Advance(3.5);
  const UIGameManager& hud = *UIGameManager::Instance;
  EXPECT_TRUE(hud.UnlimitedBuy);
  EXPECT_TRUE(hud.isGetUnlimited);
  // Read from the saved prefs with a fallback of 0, so a count that was never saved fails here.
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

TEST(CurrencyWindows, TheFreeCoinRewardIsHalfAMinuteOfEarningsAndTwentyTimesForAVideo) {
  struct Case {
    const char* what;
    int earning;  // the level of the two earning cars; 0 for none
    bool video;
    // Zero cannot be a real payment here, so it marks the cases whose amount is worked out from
    // the car table.
    double paid;  // 0: half a minute of the two cars
  };
  const Case cases[] = {
      {"a board that earns nothing gets a coin a second", 0, false, 30.0},
      {"the earning cars count, not the top row's", 12, false, 0.0},
      {"the video pays twenty times", 12, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game(c.earning > 0 ? PlayerWithCars(26, 3, 0, c.earning, 20) : Player(26, 3, "0", 0));
    // Raises the offer directly instead of playing until a wave brings it; the button can be
    // pressed once it has had a second to appear.
    UIGameManager::Instance->UpdateRewardADButton(true);
    game.host().Advance(1.0);
    game.Press("RewardADButton");
    ASSERT_EQ(game.Dialog(), "FreeCoinRewardManager");
    const double before = Coins();
    game.Press(c.video ? "FreeCoinRewardManager.button_video"
                       : "FreeCoinRewardManager.button_claim");
    game.host().Advance(kVideoAndFlight);
    // Without cars this is 30 coins, and ExpectPaid then allows no extra earnings. With two cars
    // and the video it is 30 * 2 * 20 = 1200 times one car's profit a second.
    const double paid = (c.paid > 0 ? c.paid : EarnedIn(30.0, c.earning)) * (c.video ? 20.0 : 1.0);
    ExpectPaid(Coins() - before, paid, c.earning);
    EXPECT_TRUE(game.Dialog().is_null());
    EXPECT_FALSE(UIGameManager::Instance->RewardADBtnStatus) << "the offer is taken";
  }
}

TEST(CurrencyWindows, TheSideMenuEntryOffersTheFreeCoinsOnlyForAVideo) {
  Game game(Player(26, 3, "0", 0));
  // Opened twice, to show that closing and reopening the window does not bring the free claim
  // back.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    game.FromMenu("button_coin_reward");
    ASSERT_EQ(game.Dialog(), "FreeCoinRewardManager");
    std::string error;
    // Goes to the host directly because a refusal is expected here; Game::Press would report it as
    // a failure.
    EXPECT_FALSE(game.host().Press("FreeCoinRewardManager.button_claim", error))
        << "no wave offer stands, so there is no free claim";
    // Calls the handler past the button that cannot be pressed. After time enough for a reward to
    // land, the ledger must still hold no credit from Reward.
    FreeCoinRewardManager::Instance->OnClickBuy();
    game.host().Advance(kVideoAndFlight);
    EXPECT_EQ(Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::Reward).count, 0);
    game.Press("FreeCoinRewardManager.button_close");
  }
  game.FromMenu("button_coin_reward");
  game.Press("FreeCoinRewardManager.button_video");
  game.host().Advance(kVideoAndFlight);
  // The video is booked under its own source, FreeVideo, which keeps it apart from the free claim
  // checked above.
  EXPECT_GT(Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::FreeVideo).count, 0)
      << "the video still pays";
}

TEST(CurrencyWindows, MoreCoinsCostTenDiamondsOrAVideoAndShortDiamondsKeepItOpen) {
  Game game(PlayerWithCars(9, 3, 15, 5, 9));
  // Both ways of paying, diamonds and video, are held to this same amount: 300 s of two level 5
  // cars.
  const double worth = EarnedIn(300.0, 5);
  game.FromMenu("button_more_coin");
  game.Press("MoreCoinManager.button_buy");
  game.host().Advance(2.0);
  EXPECT_EQ(PlayerData::Diamonds, 5);
  // Five minutes of the earning cars, and what they earned meanwhile.
  ExpectPaid(Coins(), worth, 5);
  const double afterFirst = Coins();
  game.FromMenu("button_more_coin");
  // 15 - 10 left 5 diamonds, too few for a second purchase. The refusal takes none and leaves the
  // window open, so the video can be pressed in it.
  game.Press("MoreCoinManager.button_buy");
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_EQ(game.Dialog(), "MoreCoinManager");
  game.Press("MoreCoinManager.button_video");
  game.host().Advance(kVideoAndFlight);
  ExpectPaid(Coins() - afterFirst, worth, 5);
}

TEST(CurrencyWindows, TheCocaExchangeSpendsTenThousandCoinsPerCocaOnlyWhenCovered) {
  Game game(Player(3, 3, "25000", 0));
  game.FromMenu("button_trade_coca");
  EXPECT_EQ(game.Window("CocaManager")["_IPValueExchange"], "1");
  game.Press("CocaManager.button_plus");
  game.Press("CocaManager.button_plus");
  // The field starts at 1 and two presses of plus make it 3. One press of minus then gives 2,
  // which costs 20000 and leaves 5000 of the 25000 coins.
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
  // Only the address of `owner` matters: it is the identity under which both callbacks are
  // registered and removed.
  const int owner = 0;
  const EventCallback coins(&owner, [&refreshes](const std::any&) { ++refreshes[0]; });
  const EventCallback coca(&owner, [&refreshes](const std::any&) { ++refreshes[1]; });
  ActionManagerExtension::RegisterActionEvent(&owner, Action::RefreshUICoins, coins);
  ActionManagerExtension::RegisterActionEvent(&owner, Action::RefreshUICoca, coca);
  game.Press("CocaManager.button_exchange");
  // The callbacks hold a reference to the local `refreshes`, so they are removed before it goes
  // out of scope and before later exchanges could add to the counts.
  ActionManagerExtension::RemoveActionEvent(&owner, Action::RefreshUICoins, coins);
  ActionManagerExtension::RemoveActionEvent(&owner, Action::RefreshUICoca, coca);
  EXPECT_EQ(refreshes[0], 1);
  EXPECT_EQ(refreshes[1], 1);
  EXPECT_EQ(Coins(), 5000);
  // Half a coca's coins are not a coca: Max offers none and the coins stay.
  game.Press("CocaManager.button_max");
  EXPECT_EQ(game.Window("CocaManager")["_IPValueExchange"], "0");
  game.Press("CocaManager.button_exchange");
  EXPECT_EQ(Coins(), 5000);
  EXPECT_DOUBLE_EQ(PlayerData::Coca, 2);
}

// Max offers the whole coca the coins cover, and the exchange credits exactly the number the
// field shows and charges exactly its cost; the rest stays as coins.
TEST(CurrencyWindows, TheCocaMaxCreditsTheWholeAmountItShows) {
  // 127900 coins buy 12 coca for 120000 and leave 7900. 1234.5678 with unit 2 is 1234567800 coins,
  // which buy 123456 coca for 1234560000 and leave 7800.
  struct Case {
    const char* coins;
    int unit;
    const char* shown;
    double coca;
    double coinsLeft;
  };
  for (const Case& c :
       {Case{"127900", 0, "12", 12, 7900}, Case{"1234.5678", 2, "123456", 123456, 7800}}) {
    SCOPED_TRACE(c.coins);
    Game game([c](platform::SettingsStore& store) {
      // Player writes the number alone; the unit has its own key and is set beside it.
      Player(3, 3, c.coins, 0)(store);
      store.SetInt("PlayerCoinsUnit", c.unit);
    });
    game.FromMenu("button_trade_coca");
    game.Press("CocaManager.button_max");
    EXPECT_EQ(game.Window("CocaManager")["_IPValueExchange"], c.shown);
    game.Press("CocaManager.button_exchange");
    EXPECT_DOUBLE_EQ(PlayerData::Coca * std::pow(1000.0, PlayerData::CocaUnit), c.coca);
    EXPECT_NEAR(Coins(), c.coinsLeft, 1e-3);
    // The same amount must come back from the save, so a coca count rounded on its way to the
    // store fails here.
    game.session().Restart();
    EXPECT_DOUBLE_EQ(PlayerData::Coca * std::pow(1000.0, PlayerData::CocaUnit), c.coca);
  }
}

TEST(CurrencyWindows, TheFreeDiamondItemWaitsTwoMinutesBetweenVideos) {
  Game game(Player(3, 3, "0", 0));
  game.FromMenu("button_diamonds_shop");
  game.Press("DiamondManager._ItemViewFree");
  game.host().Advance(kVideoAndFlight);
  EXPECT_EQ(PlayerData::Diamonds, 15);
  platform::Json shop = game.Window("DiamondManager");
  EXPECT_TRUE(shop["items"][0]["IsLocked"].get<bool>());
  // Two minutes less the few seconds since the video ended, with 2 s of slack on either side.
  EXPECT_NEAR(shop["_TimeForWaiting"].get<int>(), 115, 2);
  // The host accepts the press on a locked item; the lock shows only in the diamonds staying at
  // 15.
  game.Press("DiamondManager._ItemViewFree");
  game.host().Advance(kVideoAndFlight);
  EXPECT_EQ(PlayerData::Diamonds, 15) << "locked";
  game.Press("DiamondManager._ItemViews1");
  game.host().Advance(kVideoAndFlight);
  EXPECT_EQ(PlayerData::Diamonds, 30) << "the other items have no wait";
  // Three rounds of 6 s and these 110 s make 128 s since the first press, which is past the two
  // minutes even when they are counted from the end of the first video.
  game.host().Advance(110);
  // The dump is a snapshot, so the window has to be read again to see the lock gone.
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
  // Empties the cell and marks it free before the node goes back to the pool, leaving the board as
  // a merge does: the car gone and its cell open for a return.
  board.SetNodeInGrid(1, 2, nullptr);
  board.SetFreeIndexGrid(1, 2);
  held->ReturnToPool();
  held->SetDisable();
  // The offer is this pair, the table row of the car and its pooled node. Both are set before the
  // window opens.
  board.keepCarData = board._ItemNodeGroupData->GetDataItemWithLevel(5);
  board.keepNodeComponent = held;
  FreeKeepCarManager::Instance->SetCarIcon(5);
  FreeKeepCarManager::Instance->EnableHud();
  host.Advance(0.5);
}

// With the "none" provider a video fails. Only a purchase or a watched video puts a level 5 car
// back on (1, 2); in the other cases the car is lost.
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
      // The blocking car is of level 1, so the check for level 5 below cannot mistake it for the
      // kept one.
      board.SetBaseItemGrid(board._ItemNodeGroupData->GetDataItemWithLevel(1), 1, 2, [] {});
    }
    game.Press(c.button);
    game.host().Advance(4.0);
    const NodeComponent* car = board.GetNodeInGrid(1, 2);
    EXPECT_EQ(car && car->GetLevel() == 5, c.kept);
    EXPECT_EQ(PlayerData::Diamonds, c.diamondsAfter);
    // Leaves out just the case of buying with 1 diamond; in the others the window must have closed
    // and the offer been dropped. std::string makes this compare the text rather than two
    // pointers.
    if (c.diamonds >= 2 || std::string(c.button) != "FreeKeepCarManager.button_buy") {
      EXPECT_TRUE(game.Dialog().is_null());
      EXPECT_EQ(board.keepCarData, nullptr);
    }
  }
}

TEST(CurrencyWindows, AMergeOffersToKeepTheMergedAwayCarOnItsCell) {
  Game game([](platform::SettingsStore& store) {
    Player(9, 8, "0", 5)(store);
    // Fills rows 1 and 2 with eight level 5 cars, which gives the four pairs to merge.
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
    // Pairs 0 to 3 start at (0, 1), (2, 1), (0, 2) and (2, 2), and each car is dragged onto its
    // right-hand neighbour.
    const int x = (pair % 2) * 2;
    const int y = 1 + pair / 2;
    // Set again before every merge, so that each one meets the condition of three merges gone by.
    board.MergeKeep_Count = 3;
    game.host().DragWorld(board.GetPositionWithIndex(x, y), board.GetPositionWithIndex(x + 1, y));
    game.host().Advance(1.5);
    // Packs the emptied cell into one number: (2, 1) becomes 2 + 4 * 1 = 6, and 6 % 4 = 2 with 6 /
    // 4 = 1 gives it back. The loop ends once a window opens, so this stays the cell of the offer.
    from = x + 4 * y;
  }
  ASSERT_EQ(game.Dialog(), "FreeKeepCarManager");
  const int x = from % 4;
  const int y = from / 4;
  // The merged car of level 6 stands where the drag ended, while the cell it started from is empty
  // until the purchase fills it.
  EXPECT_EQ(board.GetNodeInGrid(x + 1, y)->GetLevel(), 6);
  EXPECT_EQ(board.GetNodeInGrid(x, y), nullptr);
  game.Press("FreeKeepCarManager.button_buy");
  game.host().Advance(1.0);
  ASSERT_NE(board.GetNodeInGrid(x, y), nullptr);
  EXPECT_EQ(board.GetNodeInGrid(x, y)->GetLevel(), 5);
  EXPECT_EQ(PlayerData::Diamonds, 3);
  game.session().Restart();
  // Read from the save rather than through `board`, which was taken before the restart.
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(x, y), 5) << "the kept car is saved";
}

}  // namespace
