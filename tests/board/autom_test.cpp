// Auto-merge in a running game: the window's free first use, video and diamonds, the 120 s
// cap over a saved time, the countdown that stands while the board is busy, and the merge
// loop's choice of pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/AutomManager.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

// A car to place before the game starts; SessionWith writes its level under the key of its cell,
// so {0, 1, 2} becomes ItemStatic-0-1 = 2.
struct Car {
  int x;
  int y;
  int level;
};

// A returning player of level 3 with the cars on the board and the saved booster state.
// Level 3 opens the cells (0..3, 0), (0..3, 1) and (0, 2).
GameSession SessionWith(const std::vector<Car>& cars, int savedSeconds, bool freeTaken,
                        int diamonds = 0, const char* ads = "none") {
  // Starting from 1 keeps the saved unlocked level at 1 when the car list is empty; with cars of
  // levels 2, 2 and 5 it becomes 5, so no car on the board is above what the player has unlocked.
  int highest = 1;
  for (const Car& car : cars) highest = std::max(highest, car.level);
  return GameSession(
      [&](platform::SettingsStore& store) {
        store.SetInt("PlayerLevel", 3);
        store.SetInt("PlayerDiamonds", diamonds);
        store.SetInt("PlayerLevelUnlocked", highest);
        for (const Car& car : cars) {
          store.SetInt("ItemStatic-" + std::to_string(car.x) + "-" + std::to_string(car.y),
                       car.level);
        }
        // Zero seconds leaves the key out altogether, so the game starts as one that has no saved
        // time.
        if (savedSeconds > 0) store.SetInt("KeyTimeTotalAutom", savedSeconds);
        // With this key at 1 the window offers no free use. The first test reads the same key to
        // see that the free opening set it.
        if (freeTaken) store.SetInt("FreeAutom", 1);
        // The button tutorial ran long ago.
        store.SetInt("AutomTutorial", 1);
      },
      GameSession::Player::Returning, [ads](GameHostOptions& options) { options.ads = ads; });
}

// The whole entry must match, not a part of it. It serves both the button names and the messages
// of a dump.
bool Shown(const platform::Json& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A failed ASSERT leaves just this helper, so the calling test goes on after a press that was
// refused.
void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << error;
}

// The level of the car on a cell, 0 for none.
int LevelAt(int x, int y) {
  const NodeComponent* node = GameManager::Instance->GetNodeInGrid(x, y);
  return node ? node->GetLevel() : 0;
}

// Counts occupied cells, so a closed box counts like a car.
int CarCount() {
  const GameManager& board = *GameManager::Instance;
  int count = 0;
  for (int x = 0; x < board._Column; ++x) {
    for (int y = 0; y < board._Row; ++y) count += board.GetNodeInGrid(x, y) ? 1 : 0;
  }
  return count;
}

// The clock does not move in here. The window is still open on return, and the caller has to
// advance the host to see it close.
void OpenWindowAndLetItClose(GameHost& host) {
  Press(host, "AutomBtn");
  EXPECT_EQ(host.Dump()["dialog"], "AutomManager");
}

}  // namespace

TEST(AutomPlay, TheFirstOpeningIsFreeAndFillsTheBoosterOnce) {
  GameSession session = SessionWith({}, 0, false);
  GameHost& host = session.host();
  OpenWindowAndLetItClose(host);
  // No time has passed since the press, so the full amount and the running state come from the
  // opening itself.
  EXPECT_EQ(PlayerData::TotalTimeAutom, AutomManager::kMaxSeconds);
  EXPECT_TRUE(AutomManager::Instance->IsRunning());
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("FreeAutom"), 1);
  // The flight ends and takes the window with it.
  host.Advance(2.0);
  EXPECT_TRUE(host.Dump()["dialog"].is_null());

  // The second opening offers the video instead, and gives nothing by itself.
  const int left = PlayerData::TotalTimeAutom;
  Press(host, "AutomBtn");
  // The two buttons exclude each other: once the free use is taken, the video button is listed and
  // the free one is not.
  const platform::Json buttons = host.Dump()["buttons"];
  EXPECT_TRUE(Shown(buttons, "AutomManager._AdBtn"));
  EXPECT_FALSE(Shown(buttons, "AutomManager.FreeBtn"));
  EXPECT_EQ(PlayerData::TotalTimeAutom, left);
}

TEST(AutomPlay, ASaved45SecondsResumeAfterARestartAndBuyingFillsTo120Not165) {
  GameSession session = SessionWith({}, 45, true, 20);
  GameHost& host = session.host();
  EXPECT_TRUE(AutomManager::Instance->IsRunning());
  // The range leaves room for a few seconds counted down while the session starts.
  EXPECT_GE(PlayerData::TotalTimeAutom, 40);
  EXPECT_LE(PlayerData::TotalTimeAutom, 45);
  // A restart resumes at what was saved.
  const int before = PlayerData::TotalTimeAutom;
  session.Restart();
  // The saved time may lag or tick on across the restart, so up to 6 s may go: from 43, anything
  // down to 37 passes. The next check excludes a booster that came back empty.
  EXPECT_LE(before - PlayerData::TotalTimeAutom, 6);
  EXPECT_GT(PlayerData::TotalTimeAutom, 0);
  EXPECT_EQ(host.Dump()["automerge"]["seconds"], PlayerData::TotalTimeAutom);

  Press(host, "AutomBtn");
  Press(host, "AutomManager.BuyBtn");
  EXPECT_EQ(PlayerData::TotalTimeAutom, AutomManager::kMaxSeconds);
  // Read right after the press, so the purchase must save the new time itself and not leave it to
  // a later tick.
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("KeyTimeTotalAutom"),
            AutomManager::kMaxSeconds);
  // The price is left open; what counts is that the balance of 20 fell and that the ledger holds a
  // single debit for it.
  EXPECT_LT(PlayerData::Diamonds, 20);
  const platform::Json boost = host.Dump()["ledger"]["diamonds"]["Boost"];
  EXPECT_EQ(boost["debits"], 1) << "paid once, booked as a boost";
}

TEST(AutomPlay, TooFewDiamondsAlertAndBuyNothingAFailedVideoGivesNothing) {
  GameSession session = SessionWith({}, 0, true, 0);
  GameHost& host = session.host();
  Press(host, "AutomBtn");
  Press(host, "AutomManager.BuyBtn");
  // With no diamonds the press leaves the time at 0, shows a message and keeps the window open, so
  // the player can still choose the video there.
  EXPECT_EQ(PlayerData::TotalTimeAutom, 0);
  EXPECT_FALSE(AutomManager::Instance->IsRunning());
  EXPECT_FALSE(host.Dump()["messages"].empty());
  EXPECT_EQ(host.Dump()["dialog"], "AutomManager");

  // Without a provider the video fails at once: nothing is granted.
  Press(host, "AutomManager._AdBtn");
  // A short step gives the failure time to reach the window before the check.
  host.Advance(0.1);
  EXPECT_EQ(PlayerData::TotalTimeAutom, 0);
}

TEST(AutomPlay, AWatchedVideoFillsTheBoosterOnce) {
  GameSession session = SessionWith({}, 0, true, 0, "grant");
  GameHost& host = session.host();
  Press(host, "AutomBtn");
  Press(host, "AutomManager._AdBtn");
  host.Advance(4.0);
  EXPECT_EQ(PlayerData::TotalTimeAutom, AutomManager::kMaxSeconds);
  EXPECT_TRUE(AutomManager::Instance->IsRunning());
  // A stray second answer pays nothing: no video is awaited any more.
  const int left = PlayerData::TotalTimeAutom;
  // The countdown may have lowered the time by now, so the check after the stray answer is an
  // upper bound and not an equality.
  host.Advance(3.0);
  host.Native("ShowRwardVideoCallback", "True");
  EXPECT_LE(PlayerData::TotalTimeAutom, left);
}

TEST(AutomPlay, SecondsWhileANodeIsHeldOrTheBoardAnimatesDoNotCount) {
  GameSession session = SessionWith({}, 60, true);
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  const int start = PlayerData::TotalTimeAutom;
  // The flag is set directly instead of dragging a car. Each of the two blocking flags is tried
  // alone, which is why this one is cleared before the other is set.
  board._IsBeginDrag = true;
  host.Advance(3.0);
  EXPECT_EQ(PlayerData::TotalTimeAutom, start) << "held";
  board._IsBeginDrag = false;
  board._IsReady = false;
  host.Advance(3.0);
  EXPECT_EQ(PlayerData::TotalTimeAutom, start) << "animating";
  board._IsReady = true;
  host.Advance(10.0);
  // The time is kept in whole seconds, so a tick may fall just inside or just outside the ten
  // seconds; hence the tolerance of one.
  EXPECT_NEAR(start - PlayerData::TotalTimeAutom, 10, 1) << "idle";
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("KeyTimeTotalAutom"),
            PlayerData::TotalTimeAutom);
}

TEST(AutomPlay, TheLoopMergesPairsOpensBoxesAndStopsWhenTheTimeRunsOut) {
  GameSession session = SessionWith({{0, 1, 2}, {3, 1, 2}, {2, 1, 5}}, 10, true);
  GameHost& host = session.host();
  // The box takes a cell of its own, which makes four occupied cells out of three saved cars.
  GameManager::Instance->SetBoxReward(1, true);
  ASSERT_EQ(CarCount(), 4);
  // Reads the merge count from the mission rows of the dump. If the row were absent both times,
  // the later check would compare -1 with -1 + 1 = 0 and fail, so a missing row can't pass
  // unnoticed.
  const auto merges = [&host] {
    const platform::Json dump = host.Dump();
    for (const auto& row : dump["missions"]["rows"]) {
      if (row["id"] == "merge") return row["quantity"].get<int>();
    }
    return -1;
  };
  const int mergesBefore = merges();
  host.Advance(3.0);
  EXPECT_EQ(merges(), mergesBefore + 1) << "the merge counts for the missions";
  // The pair of level 2 became one car of level 3 on the first one's cell; the box opened.
  EXPECT_EQ(LevelAt(0, 1), 3);
  EXPECT_EQ(LevelAt(3, 1), 0);
  // The default of 0 lets a removed key pass as well as a saved -1; any real level would fail.
  EXPECT_LT(platform::SettingsStore::Current().GetInt("ItemStatic-3-1", 0), 1) << "saved empty";
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("ItemStatic-0-1"), 3);
  for (int x = 0; x < GameManager::Instance->_Column; ++x) {
    for (int y = 0; y < GameManager::Instance->_Row; ++y) {
      const NodeComponent* node = GameManager::Instance->GetNodeInGrid(x, y);
      if (node) {
        // A node left busy after the merge would be passed over by later searches for pairs.
        EXPECT_FALSE(node->IsBusy()) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(AutomManager::Instance->isMerge);
  // 3 + 12 = 15 seconds have now gone by against the 10 that were saved, so the booster has run
  // out even if some seconds did not count.
  host.Advance(12.0);
  EXPECT_EQ(PlayerData::TotalTimeAutom, 0);
  EXPECT_FALSE(AutomManager::Instance->IsRunning());
  EXPECT_FALSE(AutomManager::Instance->AutomImage->node().activeSelf());
}

// The loop's pairs: a table of boards and what may be merged on them.
TEST(AutomPlay, TopLevelCarsAndTopRowPartnersAreNeverMerged) {
  // levelsAfter holds {level, count} pairs: {{4, 0}, {5, 1}} says that both level-4 cars are gone
  // and one level-5 car stands in their place.
  struct Case {
    const char* name;
    std::vector<Car> cars;
    // Cars of each level left after the loop had time for several merges.
    std::vector<std::pair<int, int>> levelsAfter;
  };
  // Row y = 0 is the top row and 30 the highest level. The pair that does merge stands at (0, 2)
  // and (3, 1), so partners need not be neighbours.
  const Case cases[] = {
      {"two level-30 cars", {{0, 1, 30}, {1, 1, 30}}, {{30, 2}}},
      {"the only partner in the top row", {{0, 1, 4}, {1, 0, 4}}, {{4, 2}}},
      {"both in the top row", {{0, 0, 4}, {1, 0, 4}}, {{4, 2}}},
      {"a pair below the top row", {{0, 2, 4}, {3, 1, 4}}, {{4, 0}, {5, 1}}},
      // A level-30 pair found first does not hold up the pair after it.
      {"level-30 pair before another pair",
       {{0, 1, 30}, {1, 1, 30}, {2, 1, 6}, {3, 1, 6}},
       {{30, 2}, {7, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a game of its own, and the board is looked up through Instance after that,
    // because the previous session's board is gone.
    GameSession session = SessionWith(c.cars, 60, true);
    session.host().Advance(8.0);
    for (const auto& [level, count] : c.levelsAfter) {
      int found = 0;
      for (int x = 0; x < GameManager::Instance->_Column; ++x) {
        for (int y = 0; y < GameManager::Instance->_Row; ++y) found += LevelAt(x, y) == level;
      }
      EXPECT_EQ(found, count) << "level " << level;
    }
  }
}

TEST(AutomPlay, BelowLevelThreeTheButtonIsLockedAndSaysWhatIsMissing) {
  GameSession session([](platform::SettingsStore& store) { store.SetInt("PlayerLevel", 2); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  EXPECT_TRUE(AutomManager::Instance->AutomLock->activeSelf());
  Press(host, "AutomBtn");
  const platform::Json dump = host.Dump();
  EXPECT_TRUE(dump["dialog"].is_null());
  // The text tells the player that 1 more parking space has to be unlocked, which matches being
  // one level short of 3.
  EXPECT_TRUE(Shown(dump["messages"], "需要解锁1个车位")) << dump["messages"];
  EXPECT_EQ(PlayerData::TotalTimeAutom, 0);
}

TEST(AutomPlay, TheButtonTutorialRunsOnceFromLevelThreeAndEndsAtTheFirstOpening) {
  // Unlike SessionWith, this store has no AutomTutorial key, so the tutorial is still due.
  GameSession session([](platform::SettingsStore& store) { store.SetInt("PlayerLevel", 3); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  platform::Node& button = *AutomManager::Instance->AutomBtn;
  // The key is set during the start, before the button is pressed, so a player who quits in
  // mid-tutorial won't see it again.
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("AutomTutorial"), 1);
  EXPECT_FALSE(AutomManager::Instance->AutomLock->activeSelf());
  host.Advance(1.5);
  EXPECT_TRUE(platform::Tweens::IsTweening(&button)) << "the button pulses";
  Press(host, "AutomBtn");
  // The press itself stops the pulse; no frame has run in between.
  EXPECT_FALSE(platform::Tweens::IsTweening(&button));
  host.Advance(2.0);
  session.Restart();
  host.Advance(1.5);
  // The button is fetched again through Instance, since the reference above belongs to the scene
  // before the restart.
  EXPECT_FALSE(platform::Tweens::IsTweening(AutomManager::Instance->AutomBtn)) << "once";
}
