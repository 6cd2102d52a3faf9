// Buying cars, the boxes on the board, the waiting reward cars, gift boxes and the claim
// path, on a whole game with the shipped design tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/BoxBehaviour.h"
#include "board/GameManager.h"
#include "core/ActionEventDispatcher.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/PoolManager.h"
#include "game/GameHost.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/RandomGiftManager.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;

// Level 1 opens two rows of four cells.
constexpr int kOpenCells = 8;
constexpr double kLevelOnePrice = 100.0;
constexpr float kLevelOneCoefficient = 1.02f;

platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

GameManager& Board() {
  EXPECT_NE(GameManager::Instance, nullptr);
  return *GameManager::Instance;
}

// The nodes of the open cells as the dump reports them ("car", "box", "gift" or "").
std::vector<std::string> Kinds(GameHost& host) {
  // One entry is added per cell, empty ones included, so an index in the result is also an index
  // in the dumped board.
  std::vector<std::string> kinds;
  const platform::Json dump = host.Dump();
  for (const auto& cell : dump["board"]) {
    kinds.push_back(cell["node"].is_null() ? "" : cell["node"]["kind"].get<std::string>());
  }
  return kinds;
}

int Count(const std::vector<std::string>& kinds, const std::string& kind) {
  int n = 0;
  for (const auto& k : kinds) n += k == kind ? 1 : 0;
  return n;
}

// The balance as a plain number, since a unit stands for a power of a thousand: 3.5 coins at unit
// 1 and 3500 at unit 0 both give 3500. Tests can then compare balances without caring which unit
// the game settled on.
double CoinsValue() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }

// Empties a cell as a deleted car would: back to the pool, saved empty, free again.
void FreeCell(int x, int y) {
  GameManager& board = Board();
  // The node is fetched first because the grid entry is about to be overwritten with null. The
  // grid and the free list are separate records, so a cell becomes usable again only when both are
  // updated.
  NodeComponent* node = board.GetNodeInGrid(x, y);
  // A failed ASSERT returns from this helper only; the calling test carries on and has to notice
  // through its own checks.
  ASSERT_NE(node, nullptr);
  node->ReturnToPool();
  board.SetNodeInGrid(x, y, nullptr);
  board.SetFreeIndexGrid(x, y);
}

// The box of cell (x, y), or null.
BoxBehaviour* BoxAt(int x, int y) {
  // The cast gives null for a cell with a car as well as for an empty one, so a null here does not
  // mean that the cell is free.
  return dynamic_cast<BoxBehaviour*>(Board().GetNodeInGrid(x, y));
}

// Collects car boxes and gift boxes alike, column by column. front() is therefore the box with the
// lowest x, and the lowest y within that column, not the one placed first.
std::vector<BoxBehaviour*> Boxes() {
  std::vector<BoxBehaviour*> boxes;
  for (int x = 0; x < Board()._Column; ++x) {
    for (int y = 0; y < Board()._Row; ++y) {
      if (BoxBehaviour* box = BoxAt(x, y)) boxes.push_back(box);
    }
  }
  return boxes;
}

// 1.02f is not 1.02: a level-1 car bought once before costs 101.99999 coins, and the
// third 106.1208. The button asks for whole coins, and a player holding exactly the coins it shows
// buys the car and keeps no fraction of a coin.
TEST(ShopTest, ThePlayerPaysExactlyTheWholeCoinsTheBuyButtonShows) {
  struct Case {
    int bought;
    const char* coins;
  };
  for (const Case& c : {Case{1, "102"}, Case{3, "106"}}) {
    SCOPED_TRACE(c.coins);
    GameSession session(
        [c](platform::SettingsStore& store) {
          store.SetString("PlayerCoins", c.coins);
          store.SetInt("ShopBuyTimeItem-0", c.bought);
        },
        GameSession::Player::Returning);
    GameHost& host = session.host();
    EXPECT_EQ(host.Dump()["hud"]["item_price_buy"], c.coins);
    std::string error;
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
    EXPECT_EQ(CoinsValue(), 0.0);
    EXPECT_EQ(Count(Kinds(host), "box"), 1);
    // The next price is whole too.
    double price = 0.0;
    int unit = 0;
    Helper::Car_CurrentPrice(1, price, unit);
    EXPECT_EQ(price, std::round(price));
    EXPECT_EQ(UIGameManager::Instance->price, price);
  }
}

// Past a thousand coins a price is whole coins but not a whole number of its unit (16.4K).
// The counter shows the whole part held, so the button shows the price rounded up: a player
// whose counter reads the price shown can always buy.
TEST(ShopTest, ABalanceThatReadsThePriceShownBuysTheCar) {
  // The first purchase count whose price lies just above a whole number of its unit, where
  // rounding to the nearest would show less than the price.
  int bought = 0;
  double price = 0.0;
  int unit = 0;
  {
    GameSession probe([](platform::SettingsStore&) {}, GameSession::Player::Returning);
    for (int n = 1; n <= 1000 && bought == 0; ++n) {
      PlayerData::SaveItemProfitCoefficient(1, n);
      Helper::Car_CurrentPrice(1, price, unit);
      const double fraction = price - std::floor(price);
      if (unit >= 1 && fraction >= 0.01 && fraction < 0.5) bought = n;
    }
  }
  ASSERT_NE(bought, 0) << "no purchase count gave a price just above a whole unit";
  const int shown = static_cast<int>(std::ceil(price));

  GameSession session(
      [bought, shown, unit](platform::SettingsStore& store) {
        store.SetInt("ShopBuyTimeItem-0", bought);
        store.SetString("PlayerCoins", std::to_string(shown));
        store.SetInt("PlayerCoinsUnit", unit);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  const std::string text = host.Dump()["hud"]["item_price_buy"];
  EXPECT_EQ(text, ApplicationManager::Instance->AppendFromUnit(shown, unit));
  EXPECT_EQ(host.Dump()["hud"]["_TextCoins"], text);  // the counter reads the price
  std::string error;
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  EXPECT_EQ(Count(Kinds(host), "box"), 1);
}

TEST(ShopTest, TwoLevelOneCarsCostThePriceAndThenThePriceTimesTheCoefficientAndSurviveARestart) {
  GameSession session(
      [](platform::SettingsStore& store) { store.SetString("PlayerCoins", "1000"); },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  std::string error;
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;

  const double second = kLevelOnePrice * kLevelOneCoefficient;
  EXPECT_NEAR(CoinsValue(), 1000.0 - kLevelOnePrice - second, 1e-3);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 2);
  EXPECT_EQ(Store().GetInt("ShopBuyTimeItem-0", -1), 2);
  EXPECT_EQ(Count(Kinds(host), "box"), 2);
  // The third car is priced with the coefficient twice.
  EXPECT_EQ(host.Dump()["hud"]["item_price_buy"], "104");

  session.Restart();
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 2);
  EXPECT_NEAR(CoinsValue(), 1000.0 - kLevelOnePrice - second, 1.0);
  EXPECT_EQ(session.host().Dump()["hud"]["item_price_buy"], "104");
  // A box is saved as the car it holds.
  EXPECT_EQ(Count(Kinds(session.host()), "car"), 2);
}

TEST(ShopTest, BuyingOnAFullBoardOnlyShowsTheNoParkingAlert) {
  GameSession session(
      [](platform::SettingsStore& store) { store.SetString("PlayerCoins", "5000"); });
  // 5000 coins would pay for many cars, so with all eight cells taken the missing space is the one
  // reason left for a refusal.
  for (int i = 0; i < kOpenCells; ++i) Board().SetBoxReward(1, false);
  ASSERT_FALSE(Board().IsFreeIndexGrid());
  session.host().Dump();  // drops the messages so far

  ASSERT_NE(UIGameManager::Instance, nullptr);
  UIGameManager::Instance->InteractBuyItems();
  // Taking a dump also empties the message list, so this one is kept in a variable: a second dump
  // would no longer hold the alert.
  const platform::Json dump = session.host().Dump();
  EXPECT_NEAR(CoinsValue(), 5000.0, 1e-9);
  // A refused purchase must not count either, or the next car would already cost 115.
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0);
  EXPECT_EQ(dump["messages"], platform::Json::array({"没有空余车位了"}));
  // A bought car that finds no cell is not queued: nothing was paid for it.
  Board().SetBoxReward(1, false);
  EXPECT_TRUE(PlayerData::RewardCarList.empty());
}

TEST(ShopTest, ACarRewardOfTwoWithOneFreeCellPlacesOneBoxAndQueuesOneCar) {
  GameSession session;
  GameHost& host = session.host();
  // Seven of the eight cells are filled, leaving room for exactly one of the two cars.
  for (int i = 0; i < kOpenCells - 1; ++i) Board().SetBoxReward(1, false);
  host.Dump();
  // The queued car is expected at this level, which is why the list and the saved string below
  // both hold 4.
  PlayerData::LastLevelUnlocked = 4;

  Board().CliamReward(ClaimRewardType::Car, 2, 0, EquipmentEnums::AbilityId::None, BuffType::Box);
  const platform::Json dump = host.Dump();
  EXPECT_EQ(Count(Kinds(host), "box"), kOpenCells);
  // Two cars less the one placed leaves a single entry. The list in memory and the saved string
  // must agree, so that a restart would not lose the waiting car.
  EXPECT_EQ(PlayerData::RewardCarList, std::vector<int>{4});
  EXPECT_EQ(Store().GetString("RewardCar"), "4");
  EXPECT_EQ(dump["messages"], platform::Json::array({"战车位已满,1 辆待发放"}));
  EXPECT_TRUE(Board().isRunRewardCar);

  // The waiting car comes out within one turn of the routine once a cell is free.
  const BoxBehaviour* first = Boxes().front();
  // The indexes are copied before the cell is freed, because FreeCell hands this very box back to
  // its pool.
  const int x = first->GetIndexX();
  const int y = first->GetIndexY();
  FreeCell(x, y);
  host.Advance(0.6);
  ASSERT_NE(BoxAt(x, y), nullptr);
  EXPECT_EQ(BoxAt(x, y)->GetLevel(), 4);
  EXPECT_TRUE(PlayerData::RewardCarList.empty());
  // The default of "?" proves that the key was written as an empty string and is not just absent.
  EXPECT_EQ(Store().GetString("RewardCar", "?"), "");
  // The flag drops one turn later than the last car: the routine has to come round again and find
  // the list empty before it ends.
  host.Advance(0.6);
  EXPECT_FALSE(Board().isRunRewardCar);
}

TEST(ShopTest, WaitingCarsOfTheSaveComeOutAfterTheStart) {
  // The save keeps the waiting cars as their levels, separated by commas.
  GameSession session([](platform::SettingsStore& store) { store.SetString("RewardCar", "3,5"); });
  // The first one at the board's start, the second half a second later.
  std::vector<int> levels;
  for (BoxBehaviour* box : Boxes()) levels.push_back(box->GetLevel());
  // The test never advances the clock itself, so both boxes have to be placed while the session
  // starts up.
  ASSERT_EQ(levels.size(), 2u);
  // Boxes() returns them by cell, and the cells are not fixed here, so the levels are sorted
  // before the comparison.
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int>{3, 5}));
  EXPECT_TRUE(PlayerData::RewardCarList.empty());
}

TEST(ShopTest, ABoxDropsOntoItsCellAndOpensIntoItsCar) {
  GameSession session;
  GameHost& host = session.host();
  Board().SetBoxReward(2, false);
  ASSERT_EQ(Boxes().size(), 1u);
  BoxBehaviour& box = *Boxes().front();
  const int x = box.GetIndexX();
  const int y = box.GetIndexY();
  const std::string key = "ItemStatic-" + std::to_string(x) + "-" + std::to_string(y);
  EXPECT_EQ(Store().GetInt(key), 2);
  EXPECT_FALSE(box.IsReady);
  // It starts above its cell.
  EXPECT_GT(box.GetPosition().y, Board().GetPositionWithIndex(x, y).y + 1.0f);

  host.Advance(0.25);
  EXPECT_TRUE(box.IsReady);
  EXPECT_NEAR(box.GetPosition().y, Board().GetPositionWithIndex(x, y).y, 1e-4);
  const std::size_t idleBursts = PoolManager::Instance->IdleCount(PoolEnums::PoolId::FxTapBox);
  box.TouchBusy();
  EXPECT_EQ(PoolManager::Instance->IdleCount(PoolEnums::PoolId::FxTapBox), idleBursts - 1)
      << "the tap-box burst plays where the box stood";
  const NodeComponent* car = Board().GetNodeInGrid(x, y);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->IsUnbox());
  EXPECT_EQ(car->GetLevel(), 2);
  EXPECT_EQ(Store().GetInt(key), 2);
  EXPECT_FALSE(box.node().activeSelf()) << "the box is back in its pool";
}

// The screen point of a cell, where a finger touches it.
platform::Vec2 ScreenOf(int x, int y) {
  // Goes through the main camera, so that a touch at this point takes the whole way from the
  // screen back to the cell.
  return platform::Camera::main()->WorldToScreenPoint(Board().GetPositionWithIndex(x, y));
}

// The first tap a player makes on a box opens it, even while it still falls.
TEST(ShopTest, AFingerTapDuringTheDropLandsTheBoxAndOpensIt) {
  GameSession session;
  GameHost& host = session.host();
  Board().SetBoxReward(2, false);
  BoxBehaviour& box = *Boxes().front();
  const int x = box.GetIndexX();
  const int y = box.GetIndexY();
  host.TouchScreen(ScreenOf(x, y));
  const NodeComponent* car = Board().GetNodeInGrid(x, y);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->IsUnbox()) << "the first tap opened the box";
  EXPECT_EQ(car->GetLevel(), 2);
  EXPECT_FALSE(box.node().activeSelf()) << "the box is back in its pool";
}

TEST(ShopTest, AFingerCannotDragABoxAndATapOpensIt) {
  GameSession session;
  GameHost& host = session.host();
  Board().SetBoxReward(3, false);
  BoxBehaviour& box = *Boxes().front();
  const int x = box.GetIndexX();
  const int y = box.GetIndexY();
  const int otherX = (x + 1) % 4;
  host.Advance(0.25);

  // A drag to another cell, through the frames in between, leaves the box where it stands.
  platform::Input::QueuePress(ScreenOf(x, y));
  host.Step();
  for (int i = 1; i <= 10; ++i) {
    const platform::Vec2 from = ScreenOf(x, y);
    const platform::Vec2 to = ScreenOf(otherX, y);
    platform::Input::QueueMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
    host.Step();
  }
  platform::Input::QueueRelease(ScreenOf(otherX, y));
  host.Advance(0.5);
  EXPECT_EQ(BoxAt(x, y), &box);
  EXPECT_EQ(Board().GetNodeInGrid(otherX, y), nullptr);
  EXPECT_NEAR(box.GetPosition().x, Board().GetPositionWithIndex(x, y).x, 1e-3f);

  host.TouchScreen(ScreenOf(x, y));
  const NodeComponent* car = Board().GetNodeInGrid(x, y);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->IsUnbox());
  EXPECT_EQ(car->GetLevel(), 3);
}

TEST(ShopTest, ForcedOpeningOpensCarBoxesAtRestOnly) {
  GameSession session;
  GameHost& host = session.host();
  PlayerData::LastLevelUnlocked = 7;
  PlayerData::LevelRound = 2;
  Board().SetBoxReward(1, false);
  ASSERT_TRUE(Board().GetCarGift());
  // Brings the car box and the gift box to rest. The third box is placed after this wait, so it
  // alone is still dropping when the boxes are forced open.
  host.Advance(0.3);
  Board().SetBoxReward(3, false);  // still dropping

  Board().ForceUnlockAllBoxes();
  const std::vector<std::string> kinds = Kinds(host);
  // Three boxes went in and each takes a different way: the one at rest turns into its car, the
  // gift box stays closed and the dropping one is left alone.
  EXPECT_EQ(Count(kinds, "car"), 1);
  EXPECT_EQ(Count(kinds, "gift"), 1);
  EXPECT_EQ(Count(kinds, "box"), 1);
}

// A starting state for the timer and what it should lead to. Each refusing row differs from the
// "allowed" row in a single condition, so a failure points at that condition.
struct GiftCase {
  const char* name;
  int unlocked;
  int levelRound;
  bool carWaiting;
  // Written to the counter only. No gift box is put on the board for it, so a gift found there
  // must come from the timer.
  int giftsOut;
  bool giftExpected;
};

TEST(ShopTest, GiftBoxesComeEveryFewTimerFiringsOnlyWhenAllowed) {
  const GiftCase cases[] = {
      {"unlocked level 6", 6, 2, false, 0, false}, {"first battle level", 7, 1, false, 0, false},
      {"cars waiting", 7, 2, true, 0, false},      {"a gift box out", 7, 2, false, 1, false},
      {"allowed", 7, 2, false, 0, true},
  };
  for (const GiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session per row, so that the firings counted in one row cannot shorten the wait in the
    // next.
    GameSession session;
    GameHost& host = session.host();
    PlayerData::LastLevelUnlocked = c.unlocked;
    PlayerData::LevelRound = c.levelRound;
    // Set in memory after the start. A car waiting in the save would already have been handed out
    // while the session started.
    if (c.carWaiting) PlayerData::RewardCarList = {1};
    RandomGiftManager::CarGift_Num = c.giftsOut;

    // Zero stands for no gift so far; it also keeps the loop going, which stops at the first gift.
    int giftAt = 0;
    for (int firing = 1; firing <= 10 && giftAt == 0; ++firing) {
      // The timer's function is called directly, so the test counts firings and does not depend on
      // the interval between them.
      Board().SetRandomTouchBoxReward();
      if (Count(Kinds(host), "gift") > 0) giftAt = firing;
    }
    if (!c.giftExpected) {
      EXPECT_EQ(giftAt, 0);
      continue;
    }
    // The count to reach is drawn from 3 to 6; the firing after it places the box.
    EXPECT_GE(giftAt, 4);
    // A drawn count of 3 puts the gift at firing 4, a drawn 6 at firing 7. The ten firings above
    // are enough for the longest wait.
    EXPECT_LE(giftAt, 7);
    EXPECT_EQ(RandomGiftManager::CarGift_Num, 1);
    EXPECT_EQ(Board().RandomBox, 0);
    EXPECT_EQ(Board().TouchBoxRewardValue, 0);
    // From unlocked level 7 on the timer drops no car boxes, and no second gift while one is out.
    for (int firing = 0; firing < 10; ++firing) Board().SetRandomTouchBoxReward();
    EXPECT_EQ(Count(Kinds(host), "gift"), 1);
    EXPECT_EQ(Count(Kinds(host), "box"), 0);
  }
}

TEST(ShopTest, BelowUnlockedLevelSevenTheTimerDropsACarBoxOfTheTouchBoxOdds) {
  GameSession session;
  PlayerData::LastLevelUnlocked = 1;
  Board().SetRandomTouchBoxReward();
  // A single firing is enough here, with no count to reach as there is for gifts.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().front()->GetLevel(), 1);
  EXPECT_EQ(Boxes().front()->_SpriteBox->sprite, "box_random");
  // This second way of dropping a box has to work on its own, next to the box that is already
  // there.
  Board().SetRandomReward();
  ASSERT_EQ(Boxes().size(), 2u);
}

TEST(ShopTest, OpeningAGiftBoxFreesItsCell) {
  GameSession session;
  GameHost& host = session.host();
  ASSERT_TRUE(Board().GetCarGift());
  ASSERT_EQ(Boxes().size(), 1u);
  BoxBehaviour& gift = *Boxes().front();
  const int x = gift.GetIndexX();
  const int y = gift.GetIndexY();
  EXPECT_EQ(gift._SpriteBox->sprite, "box_gift");
  // A tap during its drop opens it as one after.
  gift.TouchBusy();
  EXPECT_EQ(Board().GetNodeInGrid(x, y), nullptr);
  EXPECT_EQ(Store().GetInt("ItemStatic-" + std::to_string(x) + "-" + std::to_string(y)), -1);
  // Every cell is free again.
  for (int i = 0; i < kOpenCells; ++i) Board().SetBoxReward(1, false);
  EXPECT_EQ(Count(Kinds(host), "box"), kOpenCells);
  EXPECT_EQ(RandomGiftManager::CarGift_Num, 1) << "cleared by the next level start";
}

TEST(ShopTest, TheCarPriceFollowsPurchasesDiscountAndUnits) {
  GameSession session;
  double value = 0;
  int unit = 0;
  PlayerData::SaveItemProfitCoefficient(1, 2);
  Helper::Car_CurrentPrice(1, value, unit);
  // In whole coins.
  EXPECT_EQ(value, std::round(100.0 * std::pow(static_cast<double>(kLevelOneCoefficient), 2)));
  EXPECT_EQ(unit, 0);

  // Ten discount upgrades of one per cent each.
  PlayerData::SaveEquipmentUpgrade(static_cast<int>(EquipmentEnums::AbilityId::DiscountBuy), 10);
  Helper::Car_CurrentPrice(1, value, unit);
  EXPECT_EQ(value, std::round(90.0 * std::pow(static_cast<double>(kLevelOneCoefficient), 2)));

  // Level 8 costs 15 thousand; a price past 10000 of a unit moves up a unit.
  PlayerData::SaveEquipmentUpgrade(static_cast<int>(EquipmentEnums::AbilityId::DiscountBuy), 0);
  Helper::Car_CurrentPrice(8, value, unit);
  EXPECT_NEAR(value, 15.0, 1e-9);
  EXPECT_EQ(unit, 1);

  // A tampered upgrade count never makes the price negative.
  PlayerData::SaveEquipmentUpgrade(static_cast<int>(EquipmentEnums::AbilityId::DiscountBuy), 500);
  Helper::Car_CurrentPrice(1, value, unit);
  EXPECT_EQ(value, 0.0);
}

// A reward window shows its coins as a whole number (ties to even): the claim pays that
// number, not the fraction behind it.
TEST(ShopTest, AClaimedCoinRewardPaysTheWholeCoinsItsTextShows) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  struct Case {
    double value;
    int unit;
    double paid;
  };
  for (const Case& c :
       {Case{12.79, 0, 13}, Case{12.5, 0, 12}, Case{13.5, 0, 14}, Case{16.5308, 1, 16531}}) {
    SCOPED_TRACE(c.value);
    const double before = CoinsValue();
    const std::string shown = ApplicationManager::Instance->AppendFromUnit(c.value, c.unit);
    Board().CliamReward(ClaimRewardType::Coin, c.value, c.unit, EquipmentEnums::AbilityId::None,
                        BuffType::Box);
    host.Advance(2.0);
    EXPECT_NEAR(CoinsValue() - before, c.paid, 1e-6);
    if (c.unit == 0) {
      EXPECT_EQ(shown, std::to_string(static_cast<int>(c.paid)));
    }
  }
}

TEST(ShopTest, TheClaimPathPaysEachKindOfReward) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  using Ability = EquipmentEnums::AbilityId;
  std::vector<std::string> posted;
  const std::pair<ActionEnums::ActionID, const char*> watched[] = {
      {ActionEnums::ActionID::RefreshUIDiamonds, "diamonds"},
      {ActionEnums::ActionID::UpdateDiscountBuy, "discount"},
      {ActionEnums::ActionID::UpdateEarningCoins, "earning"},
      {ActionEnums::ActionID::RefreshUIRedPack, "redpack"},
  };
  auto listener = [&posted](const char* name) {
    return EventCallback(&posted, [&posted, name] { posted.push_back(name); });
  };
  for (const auto& [id, name] : watched)
    ActionEventDispatcher::Instance->RegisterEvent(id, listener(name));

  GameManager& board = Board();
  board.CliamReward(ClaimRewardType::Diamond, 5, 0, Ability::None, BuffType::Box);
  EXPECT_EQ(PlayerData::Diamonds, 5) << "credited at the claim; the flying diamonds only show it";
  EXPECT_EQ(Store().GetInt("PlayerDiamonds"), 5);
  EXPECT_EQ(host.Dump()["hud"]["_TextDiamonds"], "0");
  host.Advance(2.0);
  EXPECT_EQ(host.Dump()["hud"]["_TextDiamonds"], "5");

  board.CliamReward(ClaimRewardType::Coin, 1500, 0, Ability::None, BuffType::Box);
  board.CliamReward(ClaimRewardType::Coin, 2, 1, Ability::None, BuffType::Box);
  host.Advance(2.0);
  EXPECT_NEAR(CoinsValue(), 3500.0, 1e-9);
  // The counter follows the credit.
  EXPECT_EQ(host.Dump()["hud"]["_TextCoins"], ApplicationManager::Instance->GetPlayerCoinsText(
                                                  PlayerData::Coins, PlayerData::CoinUnit));
  EXPECT_NE(host.Dump()["hud"]["_TextCoins"], "0");

  board.CliamReward(ClaimRewardType::Upgrade, 1, 0, Ability::DiscountBuy, BuffType::Box);
  board.CliamReward(ClaimRewardType::Upgrade, 1, 0, Ability::IncreaseEarnCoins, BuffType::Box);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(static_cast<int>(Ability::DiscountBuy)), 1);
  EXPECT_EQ(Store().GetInt("EquipmentUpgrade-2"), 1);
  EXPECT_EQ(Store().GetInt("EquipmentUpgrade-1"), 1);

  PlayerData::_LastNumberTurnSpin = 2;
  board.CliamReward(ClaimRewardType::Wheel, 1, 0, Ability::None, BuffType::Box);
  board.CliamReward(ClaimRewardType::Wheel, 1, 0, Ability::None, BuffType::Box);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
  EXPECT_EQ(Store().GetInt("PlayerNumberTurnSpin", -1), -1) << "the wheel saves its own turns";

  board.CliamReward(ClaimRewardType::RedPack, 250, 0, Ability::None, BuffType::Box);
  EXPECT_FLOAT_EQ(Store().GetFloat("RedPackAmount"), 2.5f);

  // One refresh from the credit, one from the claim, one per diamond that lands.
  EXPECT_EQ(posted,
            (std::vector<std::string>{"diamonds", "diamonds", "diamonds", "diamonds", "diamonds",
                                      "diamonds", "diamonds", "discount", "earning", "redpack"}));

  // Rewards that pay nothing here, broken amounts and unknown kinds leave everything alone.
  std::vector<std::string> errors;
  platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::Error) errors.emplace_back(text);
  });
  board.CliamReward(ClaimRewardType::None, 9, 0, Ability::None, BuffType::Box);
  board.CliamReward(ClaimRewardType::Item, 9, 0, Ability::None, BuffType::Box);
  board.CliamReward(ClaimRewardType::Coin, -100, 0, Ability::None, BuffType::Box);
  board.CliamReward(ClaimRewardType::Diamond, std::nan(""), 0, Ability::None, BuffType::Box);
  board.CliamReward(static_cast<ClaimRewardType>(42), 1, 0, Ability::None, BuffType::Box);
  platform::Log::SetSink(nullptr);
  EXPECT_NEAR(CoinsValue(), 3500.0, 1e-9);
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(Count(Kinds(host), "box"), 0);
  for (const auto& [id, name] : watched) {
    ActionEventDispatcher::Instance->RemoveEvent(id, listener(name));
  }
}

TEST(ShopTest, AnUpgradeRewardNeverLiftsAnAbilityPastItsHighestLevel) {
  GameSession session({}, GameSession::Player::Returning);
  using Ability = EquipmentEnums::AbilityId;
  const auto level = [](Ability id) {
    return PlayerData::GetEquipmentUpgrade(static_cast<int>(id));
  };
  PlayerData::SaveEquipmentUpgrade(static_cast<int>(Ability::DiscountBuy), 40);
  PlayerData::SaveEquipmentUpgrade(static_cast<int>(Ability::IncreaseEarnCoins), 7);
  // DiscountBuy is already at its limit of 40, so the step goes to IncreaseEarnCoins, which rises
  // from 7 to 8.
  Board().CliamReward(ClaimRewardType::Upgrade, 1, 0, Ability::DiscountBuy, BuffType::Box);
  EXPECT_EQ(level(Ability::DiscountBuy), 40) << "its highest level";
  EXPECT_EQ(level(Ability::IncreaseEarnCoins), 8) << "the first ability that can still rise";
  Board().CliamReward(ClaimRewardType::Upgrade, 1, 0, Ability::DiscountUpgradeItems, BuffType::Box);
  EXPECT_EQ(level(Ability::DiscountUpgradeItems), 1) << "below its highest: raised as named";
}

}  // namespace
