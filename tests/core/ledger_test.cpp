// The money ledger: refusals, normal form, saturation, the save, the events and the tally.
#include "core/Ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/ActionEventDispatcher.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/memory_settings_store.h"
#include "platform/node.h"

namespace {

using Source = LedgerEnums::Source;
using Currency = LedgerEnums::Currency;
using Action = ActionEnums::ActionID;

// PlayerData and the Ledger tally are static, so whatever one test leaves in them would reach the
// next. The fixture clears both before and after the test body, and counts the refresh events that
// the ledger posts.
class LedgerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The store goes in before PlayerData::Load, because Load reads the balances from the current
    // store.
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    PlayerData::Load();
    Ledger::ResetTally();
    dispatcher_ = &root_.Add<ActionEventDispatcher>();
    for (Action id : {Action::RefreshUICoins, Action::RefreshUIDiamonds, Action::RefreshUICoca,
                      Action::RefreshUIRedPack}) {
      // The callback captures the fixture and the id by value, so one lambda body serves the four
      // events, each with its own counter.
      dispatcher_->RegisterEvent(
          id, EventCallback(this, [this, id] { ++posts_[static_cast<int>(id)]; }));
    }
  }
  void TearDown() override {
    PlayerData::Reset();
    Ledger::ResetTally();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  }
  int Posts(Action id) const { return posts_[static_cast<int>(id)]; }
  static const platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

  platform::Node root_{"GameScene"};
  ActionEventDispatcher* dispatcher_ = nullptr;
  // Indexed by the numeric value of the action, so an id registered in SetUp has to be below 64.
  int posts_[64] = {};
};

TEST_F(LedgerTest, BadAmountsAreRefusedAndChangeNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  PlayerData::Coins = 50;
  PlayerData::Coca = 50;
  PlayerData::Diamonds = 50;
  // NaN compares false with everything, so a plain "amount < 0" test would let it through. The
  // infinities need a finiteness check for the same reason.
  for (double bad : {-1.0, nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Ledger::CreditCoins(bad, 0, Source::Reward));
    EXPECT_FALSE(Ledger::DebitCoins(bad, 0, Source::Purchase));
    EXPECT_FALSE(Ledger::CreditCoca(bad, 0, Source::Exchange));
    EXPECT_FALSE(Ledger::DebitCoca(bad, 0, Source::Purchase));
  }
  EXPECT_FALSE(Ledger::CreditDiamonds(-1, Source::Reward));
  EXPECT_FALSE(Ledger::DebitDiamonds(-1, Source::Purchase));
  EXPECT_FALSE(Ledger::CreditRedPackFen(-1, Source::RedPackWheel));
  EXPECT_FALSE(Ledger::DebitRedPackFen(-1, Source::CashOut));
  // Debits beyond the balance.
  EXPECT_FALSE(Ledger::DebitCoins(51, 0, Source::Purchase));
  // The price is 1 at unit 1, which is 1000 at unit 0, against a balance of 50. Comparing the bare
  // numbers, 1 and 50, would pay it.
  EXPECT_FALSE(Ledger::DebitCoca(1, 1, Source::Purchase));
  EXPECT_FALSE(Ledger::DebitDiamonds(51, Source::Purchase));
  EXPECT_FALSE(Ledger::DebitRedPackFen(1, Source::CashOut));

  EXPECT_EQ(PlayerData::Coins, 50);
  EXPECT_EQ(PlayerData::Coca, 50);
  EXPECT_EQ(PlayerData::Diamonds, 50);
  EXPECT_EQ(Ledger::RedPackFen(), 0);
  // The currency's key is present even when nothing moved; its object is just empty.
  EXPECT_EQ(Ledger::TallyToJson()["coins"], platform::Json::object());
  EXPECT_FALSE(Store().HasKey("PlayerCoins") || Store().HasKey("PlayerDiamonds") ||
               Store().HasKey("RedPackAmount"));
  EXPECT_EQ(Posts(Action::RefreshUICoins) + Posts(Action::RefreshUIDiamonds), 0);
}

TEST_F(LedgerTest, CreditsNormaliseSaveAndPostTheirBalancesEvent) {
  PlayerData::Coins = 9000;
  ASSERT_TRUE(Ledger::CreditCoins(2500, 0, Source::Reward));
  // 9000 + 2500 = 11500 at unit 0, which the ledger folds to 11.5 at unit 1. Value and unit change
  // together, so both are checked in the record and in the store.
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 11.5);
  EXPECT_EQ(PlayerData::CoinUnit, 1);
  EXPECT_EQ(Store().GetString("PlayerCoins", ""), "11.5");
  EXPECT_EQ(Store().GetInt("PlayerCoinsUnit", -1), 1);
  EXPECT_EQ(Posts(Action::RefreshUICoins), 1);

  // A negative unit is never a real amount: it is folded into unit 0.
  ASSERT_TRUE(Ledger::CreditCoins(500000, -1, Source::Reward));
  // 500000 at unit -1 is 500 at unit 0, or 0.5 at unit 1, and 11.5 + 0.5 = 12.
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 12.0);

  // Idle earnings wait for the save beat.
  ASSERT_TRUE(Ledger::CreditCoins(3000, 0, Source::IdleEarning, LedgerSave::OnBeat));
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 15.0);
  // The live balance is already 15, but an OnBeat credit does not write, so the store still holds
  // the 12 of the credit before.
  EXPECT_EQ(Store().GetString("PlayerCoins", ""), "12");

  ASSERT_TRUE(Ledger::CreditCoca(12, 0, Source::Exchange));
  EXPECT_EQ(Posts(Action::RefreshUICoca), 1);
  EXPECT_EQ(Store().GetString("PlayerCoca", ""), "12");

  ASSERT_TRUE(Ledger::CreditDiamonds(7, Source::Mission));
  EXPECT_EQ(Store().GetInt("PlayerDiamonds", -1), 7);
  EXPECT_EQ(Posts(Action::RefreshUIDiamonds), 1);

  // Nothing to credit: nothing counted, nothing posted.
  ASSERT_TRUE(Ledger::CreditCoins(0, 3, Source::Reward));
  // The three posts come from the 2500, the 500000 at unit -1 and the idle 3000: delaying the save
  // does not delay the event. The count below is 2 because the idle credit is tallied under its
  // own source.
  EXPECT_EQ(Posts(Action::RefreshUICoins), 3);
  EXPECT_EQ(Ledger::Credits(Currency::Coins, Source::Reward).count, 2);
}

TEST_F(LedgerTest, BalancesSaturateAndTheTallyCountsWhatWasReallyGained) {
  PlayerData::Diamonds = std::numeric_limits<int>::max() - 5;
  // Only 5 of the 100 fit below the largest int, and the tally records those 5, not the amount
  // asked for.
  ASSERT_TRUE(Ledger::CreditDiamonds(100, Source::Reward));
  EXPECT_EQ(PlayerData::Diamonds, std::numeric_limits<int>::max());
  EXPECT_EQ(Ledger::Credits(Currency::Diamonds, Source::Reward).value, 5.0);

  PlayerData::Reset();
  PlayerData::Load(PlayerData::Limits{.largestUnit = 3});
  PlayerData::Coins = 9000;
  PlayerData::CoinUnit = 3;
  // 5 at unit 4 is 5000 at unit 3, so the sum would be 14000. With unit 3 as the largest, the
  // balance stops at 10000, and the real gain is 1000 at unit 3.
  ASSERT_TRUE(Ledger::CreditCoins(5, 4, Source::Offline));
  EXPECT_EQ(PlayerData::CoinUnit, 3);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 10000.0);
  const LedgerTally& gained = Ledger::Credits(Currency::Coins, Source::Offline);
  // The value is multiplied out because the tally may hold the same gain in more than one form,
  // such as 1000 at unit 3 or 1 at unit 4.
  EXPECT_DOUBLE_EQ(gained.value * std::pow(1000.0, gained.unit), 1000.0 * std::pow(1000.0, 3));
}

TEST_F(LedgerTest, DebitsCompareQuantitiesAndLeaveTheBalanceNormalised) {
  struct Case {
    const char* what;
    double balance;
    int balanceUnit;
    double price;
    int priceUnit;
    bool paid;
    double after;
    int afterUnit;
  };
  // In the first row, 5 at unit 2 is 5000 at unit 1, less 1 gives 4999. In the second, 4999000 at
  // unit 0 is 4999 at unit 1, less 5 gives 4994. A balance paid down to nothing returns to unit 0,
  // and a refused debit leaves value and unit as they were.
  const Case cases[] = {
      {"across a unit", 5, 2, 1, 1, true, 4999, 1},
      {"held expanded", 4999000, 0, 5, 1, true, 4994, 1},
      {"all of it", 10000, 0, 10, 1, true, 0, 0},
      {"short", 5, 1, 6, 1, false, 5, 1},
      {"free", 5, 1, 0, 0, true, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::Coins = c.balance;
    PlayerData::CoinUnit = c.balanceUnit;
    EXPECT_EQ(Ledger::DebitCoins(c.price, c.priceUnit, Source::BuyCar), c.paid);
    // The tolerance scales with the expected value, and the floor of 1.0 keeps it usable when that
    // value is 0.
    EXPECT_NEAR(PlayerData::Coins, c.after, 1e-9 * std::max(1.0, c.after));
    EXPECT_EQ(PlayerData::CoinUnit, c.afterUnit);
  }
  // Three rows count: the refused debit and the free one are not tallied.
  EXPECT_EQ(Ledger::Debits(Currency::Coins, Source::BuyCar).count, 3);
}

// The login rewards that arrived a hair short: each credited in the shares of its coin fly,
// then a price of exactly the reward (as the exchange window asks) is covered and paid.
TEST_F(LedgerTest, ARewardCreditedInSharesPaysAPriceOfExactlyThatReward) {
  struct Case {
    double coins;  // the reward, at unit 0
    int shares;
    double price;
    int priceUnit;
  };
  const Case cases[] = {
      {1000, 6, 1000, 0}, {80000, 17, 80, 1}, {200000, 17, 200, 1}, {80000, 17, 80000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    PlayerData::Coins = 0;
    PlayerData::CoinUnit = 0;
    double share = c.coins / c.shares;
    int shareUnit = 0;
    // 1000 / 6 has no exact double, so the sum of the shares can miss the reward by a rounding
    // error. The larger rewards also cross into unit 1 on the way, which adds more rounding.
    for (int i = 0; i < c.shares; ++i) Ledger::CreditCoins(share, shareUnit, Source::DailyLogin);
    EXPECT_TRUE(Ledger::CoversCoins(c.price, c.priceUnit))
        << PlayerData::Coins << "@" << PlayerData::CoinUnit;
    EXPECT_TRUE(Ledger::DebitCoins(c.price, c.priceUnit, Source::Exchange));
    // Exactly zero is required, not nearly zero: a rounding remainder must not stay behind as a
    // balance.
    EXPECT_EQ(PlayerData::Coins, 0.0);
    EXPECT_EQ(PlayerData::CoinUnit, 0);
  }
}

TEST_F(LedgerTest, RedPackCashIsCountedInWholeFen) {
  EXPECT_EQ(Ledger::YuanToFen(0.3), 30);
  // 0.1f widens to about 0.100000001, so the conversion has to round to the nearest fen.
  EXPECT_EQ(Ledger::YuanToFen(0.1f), 10);  // the stored single-precision form reads back
  EXPECT_EQ(Ledger::YuanToFen(-0.01), -1);

  // Thirty credits of 0.1 yuan are exactly 3 yuan: no fen is lost to the float balance.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Ledger::CreditRedPackFen(10, Source::RedPackWheel));
  EXPECT_EQ(Ledger::RedPackFen(), 300);
  EXPECT_FLOAT_EQ(Store().GetFloat("RedPackAmount", 0.0f), 3.0f);
  ASSERT_TRUE(Ledger::DebitRedPackFen(299, Source::CashOut));
  EXPECT_EQ(Ledger::RedPackFen(), 1);
  // Thirty credits and one debit, with one post apiece.
  EXPECT_EQ(Posts(Action::RefreshUIRedPack), 31);
  EXPECT_EQ(Ledger::TotalCredits(Currency::RedPack).value, 300.0);
  EXPECT_EQ(Ledger::TotalDebits(Currency::RedPack).value, 299.0);
}

TEST_F(LedgerTest, ASaturatedRedPackBalanceStillCountsEveryFen) {
  // The stored yuan is single precision: at the cap, each fen taken away must read back.
  ASSERT_TRUE(Ledger::CreditRedPackFen(1LL << 40, Source::RedPackWheel));
  // The cap is read back, not written here as a number. It has to lie below 131072 yuan: from
  // there on neighbouring floats are 1/64 yuan apart, too coarse to tell one fen from the next.
  long long expected = Ledger::RedPackFen();
  ASSERT_GT(expected, 1'000'000);
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(Ledger::DebitRedPackFen(1, Source::CashOut));
    // The expected balance is kept in integers, so a single lost fen shows at the step where it
    // happens.
    --expected;
    ASSERT_EQ(Ledger::RedPackFen(), expected) << "after " << i + 1 << " fen";
  }
}

TEST_F(LedgerTest, TheTallyListsEachSourceThatMovedACurrency) {
  Ledger::CreditCoins(10, 0, Source::TapEarning);
  Ledger::CreditCoins(5, 0, Source::TapEarning);
  Ledger::DebitCoins(12, 0, Source::BuyCar);
  const platform::Json tally = Ledger::TallyToJson();
  EXPECT_EQ(tally["coins"]["TapEarning"]["credits"], 2);
  // The credited amount is a pair of value and unit: 10 + 5 = 15 at unit 0.
  EXPECT_EQ(tally["coins"]["TapEarning"]["credited"], platform::Json::array({15.0, 0}));
  EXPECT_EQ(tally["coins"]["BuyCar"]["debits"], 1);
  EXPECT_EQ(tally["coins"].size(), 2u);
  EXPECT_TRUE(tally.contains("diamonds") && tally.contains("coca") &&
              tally.contains("red_pack_fen"));
}

}  // namespace
