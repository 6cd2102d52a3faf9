// Currency checks and payments of ApplicationManager, and the progress-based coin reward.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionEventDispatcher.h"
#include "core/ApplicationManager.h"
#include "core/ArgumentOutOfRangeException.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/memory_settings_store.h"
#include "platform/node.h"

namespace {

using CurrencyId = CurrencyEnums::CurrencyId;

// Checks how ApplicationManager compares and takes payments, and how Helper derives a coin reward
// from car prices. An amount is a value times 1000 to the power of its unit, so the same sum can
// be written in several ways. The payment tests set static balances in PlayerData, call the
// manager, then compare balances, refresh counts and stored keys. The reward tests need no
// manager: they read the last unlocked level and a price table held by a scene node.
struct Balances {
  int diamonds;
  double coca;
  int cocaUnit;
  double coins;
  int coinUnit;
};

// Puts a dispatcher and a manager on one node and counts refresh events per currency. Balances are
// static and the store is shared, so both are replaced before and after each test.
class CurrencyTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    dispatcher_ = &root_.Add<ActionEventDispatcher>();
    manager_ = &root_.Add<ApplicationManager>();
    // The callbacks write to this fixture's counters, and the dispatcher lives in root_, a member
    // of the same fixture, so neither is left over for the next test.
    dispatcher_->RegisterEvent(ActionEnums::ActionID::RefreshUIDiamonds,
                               EventCallback(this, [this] { ++diamondRefreshes_; }));
    dispatcher_->RegisterEvent(ActionEnums::ActionID::RefreshUICoca,
                               EventCallback(this, [this] { ++cocaRefreshes_; }));
    dispatcher_->RegisterEvent(ActionEnums::ActionID::RefreshUICoins,
                               EventCallback(this, [this] { ++coinRefreshes_; }));
  }
  void TearDown() override {
    PlayerData::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  }

  static void SetBalances(const Balances& b) {
    PlayerData::Diamonds = b.diamonds;
    PlayerData::Coca = b.coca;
    PlayerData::CocaUnit = b.cocaUnit;
    PlayerData::Coins = b.coins;
    PlayerData::CoinUnit = b.coinUnit;
  }

  static void ExpectBalances(const Balances& b) {
    EXPECT_EQ(PlayerData::Diamonds, b.diamonds);
    // The tolerance grows with the expected value but never drops below 1e-9, so a balance of 0
    // can be compared too. Units must match exactly, because the same sum at another unit would
    // not be normalised.
    EXPECT_NEAR(PlayerData::Coca, b.coca, 1e-9 * std::max(1.0, b.coca));
    EXPECT_EQ(PlayerData::CocaUnit, b.cocaUnit);
    EXPECT_NEAR(PlayerData::Coins, b.coins, 1e-9 * std::max(1.0, b.coins));
    EXPECT_EQ(PlayerData::CoinUnit, b.coinUnit);
  }

  platform::Node root_{"GameScene"};
  ActionEventDispatcher* dispatcher_ = nullptr;
  ApplicationManager* manager_ = nullptr;
  int diamondRefreshes_ = 0;
  int cocaRefreshes_ = 0;
  int coinRefreshes_ = 0;
};

TEST_F(CurrencyTest, IsEnoughCurrencyComparesQuantities) {
  struct Case {
    const char* what;
    Balances balances;
    double value;
    int unit;
    CurrencyId id;
    bool enough;
  };
  const Balances none{0, 0, 0, 0, 0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Both sides must be brought to one scale before comparing. Coca 5 at unit 2 is 5,000,000 and
  // covers 4000 at unit 1, which is 4,000,000, although 5 is less than 4000. Comparing units alone
  // fails as well: 4,999,000 coins at unit 0 cover 5 at unit 1. Every comparison with NaN is
  // false, so such a price counts as not covered.
  const std::vector<Case> cases = {
      {"diamonds exactly", {10, 0, 0, 0, 0}, 10, 0, CurrencyId::Diamonds, true},
      {"diamonds short", {10, 0, 0, 0, 0}, 11, 0, CurrencyId::Diamonds, false},
      {"free diamonds", none, 0, 0, CurrencyId::Diamonds, true},
      {"coca across units", {0, 5, 2, 0, 0}, 4000, 1, CurrencyId::Coca, true},
      {"coca short", {0, 5, 2, 0, 0}, 6, 2, CurrencyId::Coca, false},
      {"coins normalised", {0, 0, 0, 20, 1}, 19999, 0, CurrencyId::Cash, true},
      {"coins short", {0, 0, 0, 4, 1}, 5000, 0, CurrencyId::Cash, false},
      {"coins left expanded", {0, 0, 0, 4999000, 0}, 5, 1, CurrencyId::Cash, true},
      {"price with a small value at a high unit", {0, 0, 0, 9000, 0}, 5, 1, CurrencyId::Cash, true},
      {"equal across a unit step", {0, 0, 0, 10000, 0}, 10, 1, CurrencyId::Cash, true},
      {"coins versus coca", {0, 100, 3, 1, 0}, 2, 0, CurrencyId::Cash, false},
      {"price not a number", {0, 0, 0, 100, 0}, nan, 0, CurrencyId::Cash, false},
      {"ads always", none, 1e9, 9, CurrencyId::Ads, true},
      {"lock never", {999, 9, 9, 9, 9}, 0, 0, CurrencyId::Lock, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBalances(c.balances);
    EXPECT_EQ(manager_->IsEnoughCurrency(c.value, c.unit, c.id), c.enough);
    // The check must not normalise or otherwise change the balance it reads, even when the balance
    // is held expanded.
    ExpectBalances(c.balances);
  }
  EXPECT_EQ(diamondRefreshes_, 0);
}

// A payment leaves the balance normalised and posts the refresh event of that balance.
TEST_F(CurrencyTest, IsMinusCurrencyPaysSavesAndRefreshes) {
  struct Case {
    const char* what;
    Balances before;
    double value;
    int unit;
    CurrencyId id;
    bool paid;
    Balances after;
    int refreshes;
  };
  // Diamonds are whole, so a price of 20.7 takes 20 and leaves 30. Coca 5 at unit 2 less 1 at unit
  // 1 is 5000 - 1 = 4999 at unit 1. Coins of 4,999,000 less 5000 leave 4,994,000, normalised to
  // 4994 at unit 1. A balance paid down to nothing returns to unit 0. A negative price is refused,
  // since subtracting it would add coins.
  const std::vector<Case> cases = {
      {"diamonds, price truncated",
       {50, 0, 0, 0, 0},
       20.7,
       0,
       CurrencyId::Diamonds,
       true,
       {30, 0, 0, 0, 0},
       1},
      {"diamonds short", {50, 0, 0, 0, 0}, 60, 0, CurrencyId::Diamonds, false, {50, 0, 0, 0, 0}, 0},
      {"coca", {0, 5, 2, 0, 0}, 1, 1, CurrencyId::Coca, true, {0, 4999, 1, 0, 0}, 1},
      {"coca short", {0, 5, 1, 0, 0}, 6, 1, CurrencyId::Coca, false, {0, 5, 1, 0, 0}, 0},
      {"coins", {0, 0, 0, 5, 2}, 1, 1, CurrencyId::Cash, true, {0, 0, 0, 4999, 1}, 1},
      {"coins held expanded",
       {0, 0, 0, 4999000, 0},
       5,
       1,
       CurrencyId::Cash,
       true,
       {0, 0, 0, 4994, 1},
       1},
      {"coins exactly", {0, 0, 0, 10000, 0}, 10, 1, CurrencyId::Cash, true, {0, 0, 0, 0, 0}, 1},
      {"negative price", {0, 0, 0, 5, 0}, -3, 0, CurrencyId::Cash, false, {0, 0, 0, 5, 0}, 0},
      {"coins short", {0, 0, 0, 5, 1}, 6, 1, CurrencyId::Cash, false, {0, 0, 0, 5, 1}, 0},
      {"ads pay nothing", {1, 1, 1, 1, 1}, 5, 0, CurrencyId::Ads, true, {1, 1, 1, 1, 1}, 0},
      {"lock pays nothing", {9, 9, 1, 9, 1}, 1, 0, CurrencyId::Lock, false, {9, 9, 1, 9, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case makes the key checks below speak of this payment alone.
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    SetBalances(c.before);
    diamondRefreshes_ = cocaRefreshes_ = coinRefreshes_ = 0;
    EXPECT_EQ(manager_->IsMinusCurrency(c.value, c.unit, c.id), c.paid);
    ExpectBalances(c.after);
    // The sum over all three counters also catches an event posted for the wrong currency, and a
    // refused or free payment must post none.
    EXPECT_EQ(diamondRefreshes_ + cocaRefreshes_ + coinRefreshes_, c.refreshes);
    if (c.refreshes > 0) {
      EXPECT_EQ(c.id == CurrencyId::Diamonds ? diamondRefreshes_
                : c.id == CurrencyId::Coca   ? cocaRefreshes_
                                             : coinRefreshes_,
                c.refreshes);
    }

    // An unpaid balance is not written; a paid one is what the store reads back.
    const platform::SettingsStore& store = platform::SettingsStore::Current();
    // Ads skip this branch because they count as paid, although they change no balance.
    if (!c.paid) {
      EXPECT_FALSE(store.HasKey("PlayerDiamonds") || store.HasKey("PlayerCoca") ||
                   store.HasKey("PlayerCoins"));
    } else {
      // Copied before Reset clears the statics; Load then has to bring the values back from the
      // store, so a payment kept just in memory would fail here.
      const Balances paid{PlayerData::Diamonds, PlayerData::Coca, PlayerData::CocaUnit,
                          PlayerData::Coins, PlayerData::CoinUnit};
      PlayerData::Reset();
      PlayerData::Load();
      if (c.id == CurrencyId::Diamonds) {
        EXPECT_EQ(PlayerData::Diamonds, paid.diamonds);
      }
      if (c.id == CurrencyId::Coca) {
        EXPECT_DOUBLE_EQ(PlayerData::Coca, paid.coca);
        EXPECT_EQ(PlayerData::CocaUnit, paid.cocaUnit);
      }
      if (c.id == CurrencyId::Cash) {
        EXPECT_DOUBLE_EQ(PlayerData::Coins, paid.coins);
        EXPECT_EQ(PlayerData::CoinUnit, paid.coinUnit);
      }
    }
  }
}

TEST_F(CurrencyTest, IdsOutsideTheTableRaiseNamingId) {
  SetBalances({100, 100, 0, 100, 0});
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // Garage is a named id but has no balance to pay from, so it fails like the numbers outside the
  // enum. Ads and Lock do have answers and do not raise.
  const std::vector<Case> cases = {
      {"enough, Garage", [&] { manager_->IsEnoughCurrency(1, 0, CurrencyId::Garage); }},
      {"enough, 6", [&] { manager_->IsEnoughCurrency(1, 0, static_cast<CurrencyId>(6)); }},
      {"enough, -1", [&] { manager_->IsEnoughCurrency(1, 0, static_cast<CurrencyId>(-1)); }},
      {"minus, Garage", [&] { manager_->IsMinusCurrency(1, 0, CurrencyId::Garage); }},
      {"minus, 99", [&] { manager_->IsMinusCurrency(1, 0, static_cast<CurrencyId>(99)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      // Reached when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "id");
    }
  }
  // The error has to come before any balance is touched.
  ExpectBalances({100, 100, 0, 100, 0});
  EXPECT_EQ(diamondRefreshes_, 0);
}

// The manager here sits on no node and no dispatcher is set up. The payment must still reach both
// the static balance and the store, because posting the refresh is an extra step that may find no
// listener.
TEST(CurrencyWithoutScene, PaymentsStillPayWithoutADispatcher) {
  platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  PlayerData::Reset();
  PlayerData::Diamonds = 10;
  ApplicationManager standalone;
  EXPECT_TRUE(standalone.IsMinusCurrency(4, 0, CurrencyId::Diamonds));
  EXPECT_EQ(PlayerData::Diamonds, 6);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerDiamonds"), 6);
  PlayerData::Reset();
}

// Sets up car prices for the reward tests and clears the static player data afterwards, so the
// unlocked level does not leak into another test.
class RoundUnlockedTest : public testing::Test {
 protected:
  void TearDown() override { PlayerData::Reset(); }

  static GameTables CarTable() {
    GameTables tables;
    const std::vector<std::pair<float, int>> prices = {
        {100, 0}, {1.5f, 1}, {35, 1}, {420, 1}, {5, 2}, {64, 2}, {2.5f, 2}, {1234, 3},
    };
    // Levels run from 1 in row order, so row index 0 is level 1. Level 7 costs less than level 6,
    // which makes a lookup that is one row off visible in the result.
    int level = 1;
    for (const auto& [price, unit] : prices) {
      ItemNodeData row;
      row.Level = level++;
      row.Prices = price;
      row.PricesUnit = unit;
      tables.ItemDataGroup._ItemNodeDatas.push_back(row);
    }
    return tables;
  }
};

TEST_F(RoundUnlockedTest, PriceOfTwoLevelsBelowTheHighestRounded) {
  platform::Node root("GameScene");
  root.Add<GameData>(CarTable());
  struct Case {
    int lastLevelUnlocked;
    double value;
    int unit;
  };
  // The row used is the last unlocked level minus 2, but at least 1. From level 7 on, the price is
  // cut to nine tenths before rounding. Value and unit must be read together: 1100 at unit 3 comes
  // back as 1,100,000 at unit 2.
  const std::vector<Case> cases = {
      {1, 100, 0},       // level 1 at the least
      {3, 100, 0},       // 3 - 2 = 1
      {4, 1500, 0},      // (1.5, 1) keeps its digits
      {5, 40000, 0},     // (35, 1): 35 to 40
      {7, 5000000, 0},   // level 5: (5, 2)
      {8, 60000000, 0},  // level 6: 64 to 60, no discount below level 7
      {9, 2200000, 0},   // level 7: 2.5 x 0.9 = 2.25 thousand thousands, to 2200 thousand
      {10, 1100000, 2},  // level 8: 1234 x 0.9 = 1110.6 to 1100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLevelUnlocked);
    PlayerData::LastLevelUnlocked = c.lastLevelUnlocked;
    // No expected result is -1, so an output that Round_Unlocked leaves unset fails the checks.
    double value = -1;
    int unit = -1;
    Helper::Round_Unlocked(value, unit);
    EXPECT_EQ(unit, c.unit);
    EXPECT_NEAR(value, c.value, 1e-6 * c.value);
  }
}

// No GameData node exists here, so there is no price to start from. Both outputs must then be
// written as zero, not left at their starting -1.
TEST_F(RoundUnlockedTest, NothingWithoutTheCarTable) {
  PlayerData::LastLevelUnlocked = 9;
  double value = -1;
  int unit = -1;
  Helper::Round_Unlocked(value, unit);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(unit, 0);
}

}  // namespace
