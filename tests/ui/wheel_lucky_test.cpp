// The lucky wheel: the weighted draw and its fallback, the prize table's checks, the free
// turns coming back across restarts, and the spins played through the host (for diamonds,
// for a video that fails or is watched) with their payment.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "core/Helper.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/tables/TableReader.h"
#include "core/tables/WheelLuckyData.h"
#include "game/GameHost.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "support/temp_folder.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"
#include "ui/WheelLuckyManager.h"

namespace {

using std::chrono::seconds;
using testing_support::GameSession;
using testing_support::TempFolder;

// Builds a table in memory, bypassing the reader and its checks. Each row gets its position as
// Index, and the weight is the only thing that differs between rows, so a drawn result can be used
// directly as an index into the weights.
WheelLuckyData Table(const std::vector<int>& weights) {
  WheelLuckyData data;
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    WheelLuckyProperty row;
    row.Index = i;
    row.itemType = ClaimRewardType::Diamond;
    row.Percent = weights[static_cast<std::size_t>(i)];
    data._WheelLuckyProperties.push_back(row);
  }
  return data;
}

TEST(WheelLuckyDraw, FrequenciesOverManySeededSpinsFollowTheWeights) {
  const std::vector<int> weights{24, 16, 14, 12, 8, 12, 10, 4, 0};
  const WheelLuckyData data = Table(weights);
  // The fixed seed makes the run repeatable, so a failure comes from the draw and not from an
  // unlucky sequence.
  platform::Random::Seed(20260310);
  constexpr int kSpins = 200000;
  std::vector<int> counts(weights.size(), 0);
  // The bounds-checked at() matters here: a draw of -1 converts to a huge index and throws instead
  // of writing outside the counts.
  for (int i = 0; i < kSpins; ++i) ++counts.at(WheelLuckyManager::GetRandomReward(data));
  // Five standard deviations of the largest share: a correct draw fails this about never.
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Dividing by 100 gives the share only because these weights add up to 100; changing one means
    // keeping that sum or dividing by the new one.
    const double expected = weights[i] / 100.0;
    // For the weight of 24 the deviation is sqrt(0.24 * 0.76 / 200000), about 0.00096, and five of
    // them make about 0.0048, hence the 0.005. Fewer spins would need a wider tolerance.
    EXPECT_NEAR(counts[i] / static_cast<double>(kSpins), expected, 0.005) << "segment " << i;
  }
  EXPECT_EQ(counts.back(), 0) << "a weight of 0 is never drawn";
}

TEST(WheelLuckyDraw, WithoutWeightsTheFirstHeaviestWinsAndAnEmptyTableGivesNothing) {
  EXPECT_EQ(WheelLuckyManager::GetRandomReward(Table({0, 0, 0})), 0);
  EXPECT_EQ(WheelLuckyManager::GetRandomReward(Table({0})), 0);
  // An empty table answers -1, which is no valid segment, so a caller has to check for it before
  // indexing the table.
  EXPECT_EQ(WheelLuckyManager::GetRandomReward(Table({})), -1);
  // A single weighted segment always wins.
  platform::Random::Seed(7);
  // The weights here add up to 5, not 100: they count relative to their own sum.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(WheelLuckyManager::GetRandomReward(Table({0, 5, 0})), 1);
}

// Makes one JSON row of the prize table. The type and buff are pasted in unescaped, so they must
// not contain quotes or backslashes; several rows are joined by the caller with commas.
std::string Segment(int index, const std::string& type, int amount, int percent,
                    const std::string& buff = "Box") {
  return R"({"Index": )" + std::to_string(index) +
         R"(, "itemIcon": "reward_diamonds", "itemType": ")" + type +
         R"(", "_name": "n", "desc": "d", "UpEquipment": "None", "buffType": ")" + buff +
         R"(", "amount": )" + std::to_string(amount) + R"(, "amountunin": 0, "Percent": )" +
         std::to_string(percent) + "}";
}

void WriteTable(const std::filesystem::path& file, const std::string& rows) {
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // reader opens it. An existing file is replaced, but a missing parent folder is not created.
  std::ofstream(file) << R"({"_WheelLuckyProperties": [)" << rows << "]}";
}

TEST(WheelLuckyTable, RefusesTablesTheWheelCannotTurnTo) {
  struct Case {
    const char* what;
    std::string rows;
    const char* field;
  };
  // Each case breaks one rule and names the field that must be blamed. The second uses two
  // otherwise valid rows with Index 1 before 0, because a drawn position is only meaningful when
  // it matches the row's Index.
  const Case cases[] = {
      {"no segment", "", "_WheelLuckyProperties"},
      {"segments out of order", Segment(1, "Diamond", 5, 1) + "," + Segment(0, "Diamond", 5, 1),
       "Index"},
      {"a negative weight", Segment(0, "Diamond", 5, -1), "Percent"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const auto file = folder.Path() / "WheelLuckyData.json";
    WriteTable(file, c.rows);
    // A new reader for each case keeps the error of one table from being taken for that of the
    // next.
    TableReader reader(file);
    WheelLuckyData data;
    data.Read(reader);
    // Read returns nothing, so failure is asked of the reader. This has to be fatal, since the
    // next line dereferences the error.
    ASSERT_TRUE(reader.Failed()) << c.what;
    EXPECT_EQ(reader.Error()->Field, c.field) << c.what;
  }
  // The accepted counterpart: a weight of 0 is allowed, where -1 was refused, and leaves a segment
  // on the wheel that is not drawn while another has weight.
  WriteTable(folder.Path() / "WheelLuckyData.json",
             Segment(0, "Diamond", 5, 3) + "," + Segment(1, "Wheel", 1, 0));
  TableReader reader(folder.Path() / "WheelLuckyData.json");
  WheelLuckyData data;
  data.Read(reader);
  ASSERT_FALSE(reader.Failed());
  EXPECT_EQ(data.GetSize(), 2);
  EXPECT_EQ(data.GetItemType(1), ClaimRewardType::Wheel);
  // Two rows have indexes 0 and 1, so 2 is the first one outside. The getters answer with a
  // neutral value there instead of failing.
  EXPECT_EQ(data.GetItemType(2), ClaimRewardType::None) << "past the end";
  EXPECT_EQ(data.GetName(5), "");
}

// ---- played through the host --------------------------------------------------------------

platform::Json Wheel(GameHost& host) { return host.Dump()["wheel"]; }
int Turns(GameHost& host) { return Wheel(host)["turns"].get<int>(); }
int NextTurnIn(GameHost& host) { return Wheel(host)["next_turn_in"].get<int>(); }

// A failed ASSERT returns from this helper only; the calling test carries on, so later failures in
// the same test may just follow from this one.
void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << name << ": " << error;
}

// Steps the game frame by frame until the condition holds or the limit in game seconds runs out.
// The condition is tested before each step and once more for the result, so it must have no side
// effects, and one that already holds steps nothing.
bool StepUntil(GameHost& host, const std::function<bool()>& done, double limitSeconds = 20.0) {
  for (double t = 0; t < limitSeconds && !done(); t += GameHost::kFrameSeconds) host.Step();
  return done();
}

// A returning player of `level` with `turns` free turns, whose period began `ago` before the
// start, and `diamonds`.
std::function<void(platform::SettingsStore&)> WheelPlayer(int turns, seconds ago, int diamonds,
                                                          int level = 2) {
  // Captured by value because the returned function runs after the parameters of WheelPlayer are
  // gone.
  return [=](platform::SettingsStore& store) {
    store.SetInt("PlayerLevel", level);
    store.SetInt("PlayerDiamonds", diamonds);
    store.SetInt("PlayerNumberTurnSpin", turns);
    // A negative `ago` puts the start of the period in the future: seconds(-3600) saves a time one
    // hour ahead.
    store.SetString("PlayerTimeSpin", Helper::UtcNowToString(platform::Clock::UtcNow() - ago));
  };
}

// The shipped data with a prize table of the test's own, so that a spin's prize is known.
class DesignData {
 public:
  explicit DesignData(const std::string& rows) {
    // The copy has to come first: it creates the data folder, and the shipped table must be in
    // place before it is overwritten with the test's rows.
    std::filesystem::copy(ZORVIK_SOURCE_DATA_DIR, folder_.Path() / "data",
                          std::filesystem::copy_options::recursive);
    WriteTable(Path() / "tables" / "WheelLuckyData.json", rows);
  }
  std::filesystem::path Path() const { return folder_.Path() / "data"; }
  std::function<void(GameHostOptions&)> Options(const char* ads = "none") const {
    // The path is copied but `ads` is kept as a bare pointer, so pass string literals. The lambda
    // does not keep the folder alive either; the tests declare the DesignData before the session
    // so that it is destroyed after it.
    return [path = Path(), ads](GameHostOptions& options) {
      options.designDataDir = path;
      options.ads = ads;
    };
  }

 private:
  TempFolder folder_;
};

void OpenWheel(GameHost& host) {
  Press(host, "gameobject_icon_lucky_wheel");
  host.Advance(1.0);
  ASSERT_EQ(host.Dump()["dialog"], "WheelLuckyManager");
}

TEST(WheelLuckyTurns, TimeAwayBringsTurnsBackUpToThree) {
  struct Case {
    const char* what;
    int turns;
    seconds away;
    int expectedTurns;
    // Seconds to the next turn at the start; 0 with a full stock.
    int expectedNext;
  };
  // A period is 600 s. 1500 s hold two whole periods, and the 300 s left over are dropped, so the
  // next wait is a full 600. 1860 s hold three. Five hours hold thirty, which the limit of three
  // cuts off. With 300 s no period is complete, and the time already waited is kept: 600 - 300 =
  // 300.
  const Case cases[] = {
      {"25 minutes from none: two, the next 600 s after the refresh", 0, seconds(1500), 2, 600},
      {"over 30 minutes from none: three", 0, seconds(1860), 3, 0},
      {"hours away from one: three, not more", 1, seconds(5 * 3600), 3, 0},
      {"5 minutes: none yet, 5 minutes to go", 1, seconds(300), 1, 300},
      {"a period that begins in the future begins now", 1, seconds(-3600), 1, 600},
  };
  for (const Case& c : cases) {
    GameSession session(WheelPlayer(c.turns, c.away, 0), GameSession::Player::Returning);
    GameHost& host = session.host();
    EXPECT_EQ(Turns(host), c.expectedTurns) << c.what;
    // The start has taken a few seconds of the clock.
    EXPECT_LE(NextTurnIn(host), c.expectedNext) << c.what;
    // Eight seconds of slack cover the time the start itself uses up.
    EXPECT_GE(NextTurnIn(host), c.expectedNext - 8) << c.what;
    // The default of -1 matches no expected count, so a key that was never saved fails the check.
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerNumberTurnSpin", -1),
              c.expectedTurns)
        << c.what << ": saved";
  }
}

TEST(WheelLuckyTurns, AClockSetBackAndForwardAgainBringsNoTurn) {
  GameSession session(WheelPlayer(0, seconds(0), 0), GameSession::Player::Returning);
  GameHost& host = session.host();
  ASSERT_EQ(Turns(host), 0);
  for (int toggle = 0; toggle < 3; ++toggle) {
    // If going back simply restarted the period at the earlier time, the return would look like
    // 86400 s away, or 144 periods, and fill the stock. Repeating the toggle shows that nothing
    // builds up over several rounds either.
    session.RestartAfter(-std::chrono::hours(24));
    EXPECT_EQ(Turns(host), 0) << "yesterday, toggle " << toggle;
    session.RestartAfter(std::chrono::hours(24));
    EXPECT_EQ(Turns(host), 0) << "today again, toggle " << toggle;
  }
  // The turn still comes when its ten minutes have really passed.
  session.RestartAfter(std::chrono::minutes(10));
  EXPECT_EQ(Turns(host), 1);
}

TEST(WheelLuckyTurns, TheNextTurnComesOnTheWallClockAlsoWhileThePanelIsShut) {
  GameSession session(WheelPlayer(0, seconds(1500), 0), GameSession::Player::Returning);
  GameHost& host = session.host();
  ASSERT_EQ(Turns(host), 2);
  // The start left two turns and a fresh period of 600 s. 590 s stay just short of it, and the
  // further 15 s carry the clock past it.
  host.SetUtc(platform::Clock::UtcNow() + seconds(590));
  host.Advance(1.5);
  EXPECT_EQ(Turns(host), 2);
  host.SetUtc(platform::Clock::UtcNow() + seconds(15));
  // Allows a few seconds of frames, so the test does not depend on the exact frame in which the
  // wheel looks at the clock.
  ASSERT_TRUE(StepUntil(
      host, [&] { return Turns(host) == 3; }, 3.0));
  EXPECT_EQ(NextTurnIn(host), 0) << "a full stock waits for nothing";
  session.Restart();
  EXPECT_EQ(Turns(host), 3) << "saved";
}

TEST(WheelLuckySpin, ADiamondSpinWithTooFewDiamondsAlertsAndDoesNotTurn) {
  // Four diamonds are one short of the price of five.
  GameSession session(WheelPlayer(0, seconds(0), 4), GameSession::Player::Returning);
  GameHost& host = session.host();
  OpenWheel(host);
  // Discards the texts shown so far, so that only an alert caused by the press can satisfy the
  // check.
  MessageManager::TakeShownTexts();
  Press(host, "WheelLuckyManager.button_spin_gem");
  host.Advance(1.0);
  const platform::Json dump = host.Dump();
  const auto shown = dump["messages"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      ApplicationLanguage::Text_description_not_enough_diamonds),
            shown.end());
  EXPECT_FALSE(dump["wheel"]["busy"].get<bool>());
  EXPECT_EQ(dump["wheel"]["angle"], 0.0);
  EXPECT_EQ(PlayerData::Diamonds, 4);
}

TEST(WheelLuckySpin, AFailedVideoSpendsNoTurnAndDoesNotTurn) {
  GameSession session(WheelPlayer(2, seconds(0), 0), GameSession::Player::Returning);
  GameHost& host = session.host();
  OpenWheel(host);
  Press(host, "WheelLuckyManager.spin_button");
  host.Advance(1.0);
  const platform::Json wheel = Wheel(host);
  EXPECT_EQ(wheel["turns"], 2);
  EXPECT_FALSE(wheel["busy"].get<bool>());
  EXPECT_FALSE(wheel["waitingForVideo"].get<bool>());
  EXPECT_EQ(wheel["angle"], 0.0);
  // A late positive answer with no video asked for spins nothing.
  host.Native("ShowRwardVideoCallback", "True");
  host.Advance(1.0);
  EXPECT_EQ(Turns(host), 2);
  EXPECT_FALSE(Wheel(host)["busy"].get<bool>());
}

TEST(WheelLuckySpin, AWatchedVideoSpendsOneTurnCountsTheSpinAndPaysThePrizeOnce) {
  // With one segment the draw has a single outcome, so the payment is known to be exactly 7
  // diamonds.
  const DesignData data(Segment(0, "Diamond", 7, 1));
  GameSession session(WheelPlayer(3, seconds(0), 0, 3), GameSession::Player::Returning,
                      data.Options("grant"));
  GameHost& host = session.host();
  int spins = 0;
  MissionManagerExtension::RegisterMissionEvent(&spins, MissionEnums::MissionId::Spin,
                                                [&spins] { ++spins; });
  OpenWheel(host);
  Press(host, "WheelLuckyManager.spin_button");
  // Stops at the first frame the wheel is busy: the turn, the period and the mission event must
  // all be settled when the spin starts, not when it ends.
  ASSERT_TRUE(StepUntil(
      host, [&] { return Wheel(host)["busy"].get<bool>(); }, 10.0));
  EXPECT_EQ(Turns(host), 2);
  EXPECT_GE(NextTurnIn(host), 598) << "a spin from a full stock starts the period";
  EXPECT_EQ(spins, 1);
  ASSERT_TRUE(StepUntil(host, [&] { return !Wheel(host)["busy"].get<bool>(); }));
  // Leaves time for the prize to be paid after the wheel has stopped.
  host.Advance(3.0);
  EXPECT_EQ(PlayerData::Diamonds, 7);
  // Five full turns and then the middle of the segment: a single segment spans 360 degrees, so its
  // middle is at 180 and the total is 1980.
  EXPECT_EQ(Wheel(host)["angle"], 5 * 360 + 180) << "the single segment's middle";
  EXPECT_EQ(host.Dump()["dialog"], "WheelLuckyManager") << "the panel stays for the next spin";
  session.Restart();
  host.Advance(3.0);
  // A prize still marked as owed after its payment would be paid again by the restart and give 14.
  EXPECT_EQ(PlayerData::Diamonds, 7) << "paid once";
  EXPECT_EQ(Turns(host), 2);
}

TEST(WheelLuckySpin, ADiamondSpinTakesFiveAndAPrizeCutOffByTheEndOfTheGameIsPaidNextTime) {
  // The second segment has a weight of 0, so the prize is certain to be 7; a total raised by 100
  // would reveal a wrong segment.
  const DesignData data(Segment(0, "Diamond", 7, 1) + "," + Segment(1, "Diamond", 100, 0));
  GameSession session(WheelPlayer(0, seconds(0), 20), GameSession::Player::Returning,
                      data.Options());
  GameHost& host = session.host();
  OpenWheel(host);
  Press(host, "WheelLuckyManager.button_spin_gem");
  host.Advance(1.0);
  // The price is taken when the spin starts, 20 - 5 = 15, while the prize is still outstanding.
  EXPECT_EQ(PlayerData::Diamonds, 15);
  EXPECT_TRUE(Wheel(host)["busy"].get<bool>());
  // The close button waits for the wheel.
  Press(host, "WheelLuckyManager.button_close");
  EXPECT_EQ(host.Dump()["dialog"], "WheelLuckyManager");

  // The game ends in mid-spin. The prize must have been saved before the wheel stopped for the
  // next start to pay it: 15 + 7 = 22. The second restart would give 29 if the debt were not
  // cleared.
  session.Restart();
  host.Advance(3.0);
  EXPECT_EQ(PlayerData::Diamonds, 22);
  session.Restart();
  host.Advance(3.0);
  EXPECT_EQ(PlayerData::Diamonds, 22) << "paid once";
}

TEST(WheelLuckyTurns, ATurnPaidByAnotherFeatureIsSavedAndShown) {
  GameSession session(WheelPlayer(1, seconds(0), 0), GameSession::Player::Returning);
  GameHost& host = session.host();
  // The reward goes through the general claim path with the wheel's panel shut, so the turn count
  // and its saving must not depend on the panel being open.
  GameManager::Instance->CliamReward(ClaimRewardType::Wheel, 1, 0, EquipmentEnums::AbilityId::None,
                                     BuffType::Box);
  host.Advance(1.5);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerNumberTurnSpin", -1), 2);
  session.Restart();
  EXPECT_EQ(Turns(host), 2);
}

TEST(WheelLuckySpin, AnExtraTurnPrizeIsSaved) {
  const DesignData data(Segment(0, "Wheel", 1, 1));
  GameSession session(WheelPlayer(1, seconds(0), 10), GameSession::Player::Returning,
                      data.Options());
  GameHost& host = session.host();
  OpenWheel(host);
  Press(host, "WheelLuckyManager.button_spin_gem");
  // The busy state has to be seen first; otherwise the wait for the wheel to stop could succeed
  // before the spin had begun.
  ASSERT_TRUE(StepUntil(
      host, [&] { return Wheel(host)["busy"].get<bool>(); }, 2.0));
  ASSERT_TRUE(StepUntil(host, [&] { return !Wheel(host)["busy"].get<bool>(); }));
  // The spin was paid in diamonds, so the one free turn is untouched and the prize adds to it: 1 +
  // 1 = 2.
  EXPECT_EQ(Turns(host), 2);
  Press(host, "WheelLuckyManager.button_close");
  session.Restart();
  EXPECT_EQ(Turns(host), 2);
}

}  // namespace
