// The red-pack wheel in a running game: the server table filed into rounds, the fixed
// script then random rounds, the doubled second spin, the prize names and amounts, the
// reports, the bounded draw, and the close with its full-screen rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/web_request.h"
#include "server/RedPackText.h"
#include "server/WheelRedPackManager.h"
#include "server_test_support.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;
using Row = RedPackWheelServerData;

// Drives WheelRedPackManager inside a whole game, feeding it server rows built by R and checking
// the prize, balance, stored counters and report queries that result. Start must come first in a
// test, because it creates the session that the other helpers work on. A paid spin then goes
// through OnWheelTable, EnableWheelRedPackManager, SpinToPrize and TapToGetReward. Prices travel
// as decimal strings, while amounts are whole hundredths: "0.1" pays 10.
Row R(int index, int location, std::string price, std::string probability, bool dynamic = false) {
  // The id joins round and sector, so R(1, 3, ...) gets "13" and R(101, 5, ...) gets "1015". The
  // log checks for skipped rows look for this id.
  Row row{std::to_string(index * 10 + location),
          std::to_string(index),
          std::to_string(location),
          std::move(price),
          std::move(probability),
          std::nullopt};
  // A row with this flag belongs to the round's doubled table; the others leave the field empty.
  if (dynamic) row.dynamic = "1";
  return row;
}

platform::MemoryWebClient& Web() {
  // Casting to a reference throws std::bad_cast if another client is installed, so a wrong setup
  // cannot pass as an empty list of requests.
  return dynamic_cast<platform::MemoryWebClient&>(platform::WebClient::Current());
}

// The queries of the wheel reports sent so far.
std::vector<std::string> DialRecords() {
  std::vector<std::string> sent;
  for (const auto& request : Web().Sent()) {
    if (request.url.find("/dialRecord?") != std::string::npos) {
      sent.push_back(request.url.substr(request.url.find('?') + 1));
    }
  }
  return sent;
}

class WheelTest : public testing::Test {
 protected:
  // `ads` selects the host's ad backend: the tests that spin use "grant", the rest "none". The
  // level values are stored before the session restarts the game, so the game starts with them.
  void Start(const std::string& ads, int levelRound = 1) {
    session = std::make_unique<GameSession>(
        [levelRound](platform::SettingsStore& store) {
          store.SetInt("PlayerLevel", 5);
          store.SetInt("PlayerLevelRound", levelRound);
        },
        GameSession::Player::Returning, [ads](GameHostOptions& o) { o.ads = ads; });
  }
  WheelRedPackManager& Wheel() { return *WheelRedPackManager::Instance; }
  GameHost& Host() { return session->host(); }
  // The condition is tested before each step and once more at the end, so one that already holds
  // costs no frame and one met by the last step still counts.
  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) Host().Step();
    return done();
  }
  // One spin for a watched video, to its prize on the panel.
  void SpinToPrize(void (WheelRedPackManager::*ask)()) {
    (Wheel().*ask)();
    // Both waits also end when the spin falls through, which saves running out all the frames. An
    // ASSERT here leaves only this helper, so callers check the outcome themselves.
    ASSERT_TRUE(StepUntil([&] { return Wheel().IsBusy || !Wheel().IsEnable; }));
    ASSERT_TRUE(StepUntil([&] { return Wheel().IsReadyToGetReward || !Wheel().IsBusy; }));
  }

  std::unique_ptr<GameSession> session;
};

TEST_F(WheelTest, FixedRoundsScriptTheFirstSpinsAndRandomRoundsFollow) {
  Start("grant");
  std::vector<Row> rows;
  // Each fixed round has a single row of probability 1, which makes its draw certain: round 2 can
  // only pay "0.2", or 20.
  for (int round = 1; round <= 3; ++round) {
    rows.push_back(R(round, round, "0." + std::to_string(round), "1"));
  }
  // The fourth spin has no fixed round left and draws from the random ones; 101 is the only
  // candidate, so its 200 is certain too.
  rows.push_back(R(101, 5, "2", "1"));
  Wheel().OnWheelTable(true, rows);
  const long long paid[] = {10, 20, 30, 200};
  long long balance = 0;
  for (int spin = 1; spin <= 4; ++spin) {
    SCOPED_TRACE(spin);
    Wheel().EnableWheelRedPackManager();
    Host().Advance(0.7);
    SpinToPrize(&WheelRedPackManager::DoSpinLuckyWheel);
    ASSERT_TRUE(Wheel().IsReadyToGetReward);
    EXPECT_EQ(Wheel()._RewardId.amount, paid[spin - 1]);
    Wheel().TapToGetReward();
    Host().Advance(1.0);
    balance += paid[spin - 1];
    EXPECT_EQ(Ledger::RedPackFen(), balance);
    EXPECT_FALSE(Wheel().IsEnable);
  }
  EXPECT_EQ(Wheel().currectSpinIndex, 101);
  // The stored count starts at 1 and names the next spin, so four spins leave 5, although the
  // round on the wheel is 101.
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("SpinCount", 1), 5);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("CliamRedPack", 0), 1);
  const std::vector<std::string> reports = DialRecords();
  ASSERT_EQ(reports.size(), 4u);
  // The reported index is the count after the spin, not the round: the first spin sends 2 and the
  // fourth sends 5. The total accumulates, 0.1 + 0.2 + 0.3 + 2 = 2.6.
  EXPECT_EQ(reports[0], "user_id=&index=2&location=1&price=0.1&current_total_price=0.1");
  EXPECT_EQ(reports[3], "user_id=&index=5&location=5&price=2&current_total_price=2.6");
}

TEST_F(WheelTest, TheDoubleSectorDoublesTheNextPrizeOnce) {
  Start("grant");
  // The ordinary table of round 1 holds only sector 8, so the first spin must land on the doubling
  // sector; the flagged row supplies the table for the second spin.
  Wheel().OnWheelTable(true, {R(1, 8, "0", "1"), R(1, 1, "0.3", "1", true), R(2, 1, "0.3", "1")});
  Wheel().EnableWheelRedPackManager();
  Host().Advance(0.7);
  SpinToPrize(&WheelRedPackManager::DoSpinLuckyWheel);
  ASSERT_TRUE(Wheel().isDouble);
  EXPECT_EQ(Wheel()._RewardId.itemType, ClaimRewardType::WheelDouble);
  // The doubled table is on the wheel; the spin count waits for the doubled spin.
  EXPECT_EQ(Wheel()._WheelLuckyData._WheelLuckyProperties[0].amount, 30);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("SpinCount", 1), 1);
  SpinToPrize(&WheelRedPackManager::DoSpinDouble);
  ASSERT_TRUE(Wheel().IsReadyToGetReward);
  // Doubling applies to the reward alone: 2 × 30 = 60.
  EXPECT_EQ(Wheel()._RewardId.amount, 60);
  EXPECT_EQ(Wheel()._RewardId.desc, "红包+0.6元");
  // The sector itself is not doubled.
  EXPECT_EQ(Wheel()._WheelLuckyData._WheelLuckyProperties[0].amount, 30);
  Wheel().TapToGetReward();
  // A second tap must pay nothing: the balance stays at 60 and one report is sent.
  Wheel().TapToGetReward();
  EXPECT_EQ(Ledger::RedPackFen(), 60);
  ASSERT_EQ(DialRecords().size(), 1u);
  EXPECT_EQ(DialRecords()[0], "user_id=&index=2&location=1&price=0.6&current_total_price=0.6");
  EXPECT_FALSE(Wheel().isDouble);
}

// Coins credited by the wheel so far, in coins.
double WheelCoins() {
  const LedgerTally& paid =
      Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::RedPackWheel);
  return paid.value * std::pow(1000.0, paid.unit);
}

// The coin sector pays twice the car price, and its doubled spin four times, to the coin:
// no fraction of a thousand is cut off, not even where doubling crosses into the next unit.
TEST_F(WheelTest, TheCoinSectorAndItsDoublePayTheirWholeAmount) {
  Start("grant");
  // The first car level whose price, doubled, is not whole in its unit (7,200 doubled is
  // 14.4 thousand, where whole thousands would pay 14).
  double coins = 0.0;
  for (int level = 2; level <= 26 && coins == 0.0; ++level) {
    double price = 0.0;
    int unit = 0;
    Helper::Car_CurrentPrice(level, price, unit);
    double twice = 2.0 * price;
    int twiceUnit = unit;
    Helper::FixUnit(twice, twiceUnit);
    if (twiceUnit > 0 && std::fmod(twice, 1.0) > 0.01) {
      PlayerData::LastLevelUnlocked = level + 4;
      coins = price * std::pow(1000.0, unit);
    }
  }
  ASSERT_GT(coins, 0.0) << "no car price with a fraction in its unit";
  const struct {
    const char* name;
    std::vector<Row> rows;
    double times;
  } cases[] = {
      {"single", {R(1, 7, "0", "1")}, 2.0},
      {"doubled", {R(1, 8, "0", "1"), R(1, 7, "0", "1", true)}, 4.0},
  };
  double before = 0.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SettingsStore::Current().SetInt("SpinCount", 1);
    Wheel().OnWheelTable(true, c.rows);
    Wheel().EnableWheelRedPackManager();
    Host().Advance(0.7);
    SpinToPrize(&WheelRedPackManager::DoSpinLuckyWheel);
    if (Wheel().isDouble) SpinToPrize(&WheelRedPackManager::DoSpinDouble);
    ASSERT_TRUE(Wheel().IsReadyToGetReward);
    ASSERT_EQ(Wheel()._RewardId.itemType, ClaimRewardType::Coin);
    Wheel().TapToGetReward();
    Host().Advance(1.0);
    EXPECT_NEAR(WheelCoins() - before, c.times * coins, 1.0);
    before = WheelCoins();
  }
}

// A game closed while the wheel turns, or while its prize waits for the tap, pays that prize
// once at the next start, with its spin counted once; a restart after that pays nothing.
TEST_F(WheelTest, APrizeTheGameClosedOnIsPaidOnceAtTheNextStart) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "closed on the shown prize" : "closed while turning");
    session.reset();
    Start("grant");
    Wheel().OnWheelTable(true, {R(1, 2, "0.5", "1")});
    Wheel().EnableWheelRedPackManager();
    Host().Advance(0.7);
    Wheel().DoSpinLuckyWheel();
    ASSERT_TRUE(StepUntil([&] { return Wheel().IsBusy; }));
    if (shown) {
      ASSERT_TRUE(StepUntil([&] { return Wheel().IsReadyToGetReward; }));
    }
    EXPECT_EQ(Ledger::RedPackFen(), 0);
    session->Restart();
    Host().Advance(1.0);
    EXPECT_EQ(Ledger::RedPackFen(), 50);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("SpinCount", 1), 2);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("CliamRedPack", 0), 1);
    session->Restart();
    Host().Advance(1.0);
    EXPECT_EQ(Ledger::RedPackFen(), 50);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("SpinCount", 1), 2);
  }
}

TEST_F(WheelTest, RowsAreFiledOnceEachAndABadRowCostsOnlyItself) {
  Start("none");
  servertest::LogCapture log;
  // The repeated sector 1 keeps its first row, "2" and not "9". The two "0.29" values catch
  // truncation: 0.29 × 100 is slightly below 29 in binary floating point and would be cut to 28.
  Wheel().OnWheelTable(
      true, {R(1, 1, "2", "0.29"), R(1, 1, "9", "1"), R(1, 2, "0.50", "0.1"), R(1, 3, "0.3", "abc"),
             R(1, 4, "0.29", "0.1"), R(1, 9, "1", "1"), Row{"x", "", "5", "1", "1", std::nullopt},
             R(1, 5, "1.5", "0.2"), R(1, 6, "0.3", "0.2")});
  const auto& sectors = Wheel()._WheelLuckyData._WheelLuckyProperties;
  struct Expect {
    const char* name;
    int fen;
    int percent;
  };
  // Sector 3's row did not parse: it stands at nothing and is never drawn.
  const Expect expected[] = {{"2元", 200, 29},   {"0.5元", 50, 10},  {"0元", 0, 0},
                             {"0.29元", 29, 10}, {"1.5元", 150, 20}, {"0.3元", 30, 20}};
  // Sector n sits in slot n - 1, so this covers sectors 1 to 6.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sectors[i]._name, expected[i].name);
    EXPECT_EQ(sectors[i].desc, std::string("红包+") + expected[i].name);
    EXPECT_EQ(sectors[i].amount, expected[i].fen);
    EXPECT_EQ(sectors[i].Percent, expected[i].percent);
  }
  // No row was sent for sector 8, yet its slot is still the doubling sector.
  EXPECT_EQ(sectors[7].itemType, ClaimRewardType::WheelDouble);
  EXPECT_EQ(sectors[7]._name, "奖励\n翻倍");
  EXPECT_TRUE(log.Contains("转盘 次数:1__位置:1 存在 单倍重复"));
  // Row 13 has an unreadable probability, row 19 names sector 9, and row x has an empty round.
  EXPECT_TRUE(log.Contains("row id \"13\" skipped"));
  EXPECT_TRUE(log.Contains("row id \"19\" skipped"));
  EXPECT_TRUE(log.Contains("row id \"x\" skipped"));
}

TEST_F(WheelTest, RandomRoundsThatCannotBeUsedEndTheDraw) {
  Start("none");
  servertest::LogCapture log;
  // The table below has no round 7, so the draw has to turn to the random rounds.
  platform::SettingsStore::Current().SetInt("SpinCount", 7);
  // Both offer the double sector without a doubled table.
  Wheel().OnWheelTable(true, {R(101, 1, "1", "0.5"), R(101, 8, "0", "0.5"), R(102, 1, "2", "0.5"),
                              R(102, 8, "0", "0.5")});
  EXPECT_TRUE(log.Contains("转盘: 第101 次，存在双倍 概率 ，但是没有双倍数据"));
  // With both candidates refused, the draw must end with this message rather than keep trying.
  EXPECT_TRUE(log.Contains("第7次转盘，没有奖励的参数"));
  // A usable round among them is drawn every time.
  Wheel().OnWheelTable(true, {R(101, 1, "1", "0.5"), R(101, 8, "0", "0.5"), R(103, 1, "2", "1")});
  // Round 101 is still unusable, so 103 is the only possible result however the draw falls.
  EXPECT_EQ(Wheel().currectSpinIndex, 103);
  EXPECT_EQ(Wheel()._WheelLuckyData._WheelLuckyProperties[0].amount, 200);
}

TEST_F(WheelTest, ClosingWaitsForTheFullScreenAdFromLevelEleven) {
  // The two values sit on either side of the limit. They set PlayerLevelRound; PlayerLevel stays
  // at 5 in both runs.
  for (const int level : {10, 11}) {
    SCOPED_TRACE(level);
    Start("none", level);
    Wheel().EnableWheelRedPackManager();
    Host().Advance(0.7);
    Wheel().ClickCloseWheelRedPackManager();
    EXPECT_EQ(Wheel().IsEnable, level == 11);
    if (level == 11) {
      // The ad's end is reported by hand, and even "False" lets the pending close go through.
      Host().Native("ShowVideoCallback", "False");
      EXPECT_FALSE(Wheel().IsEnable);
    }
    // Start builds the new session before its assignment releases the old one, so without this two
    // games would exist at once.
    session.reset();
  }
}

}  // namespace
