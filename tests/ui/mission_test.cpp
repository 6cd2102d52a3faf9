// Mission counting, claiming and the daily reset, played on the real game.
#include <gtest/gtest.h>

#include <chrono>

#include "board/BoxBehaviour.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MissionManager.h"

namespace {

using MissionId = MissionEnums::MissionId;
using testing_support::GameSession;

// A returning player at `level` whose daily missions were renewed today.
GameSession SessionAtLevel(int level) {
  return GameSession(
      [level](platform::SettingsStore& s) {
        s.SetInt("PlayerLevel", level);
        // The date without its hours is the form the game keeps for the last renewal. With today's
        // date stored, the session starts without renewing the missions.
        s.SetString("PlayerTimeDailyQuest", Helper::GetUtcTimeStringNonHours());
      },
      GameSession::Player::Returning);
}

void PostMerges(int count) {
  // This reports merges straight to the missions, one count per event, and moves no car on the
  // board.
  for (int i = 0; i < count; ++i) {
    MissionManagerExtension::PostMissionEvent(nullptr, MissionId::Merge);
  }
}

TEST(MissionTest, CountsFromPlayerLevelThreeAndStopsAtTheTarget) {
  struct Case {
    int level;
    int merges;
    int expected;
  };
  // The first merge step's target is 10.
  for (const Case c : {Case{1, 5, 0}, Case{2, 30, 0}, Case{3, 4, 4}, Case{3, 25, 10}}) {
    // A new session for each case starts the progress from 0 again.
    GameSession session = SessionAtLevel(c.level);
    MissionManager& missions = *MissionManager::Instance;
    PostMerges(c.merges);
    EXPECT_EQ(missions.GetQuantity(MissionId::Merge), c.expected) << "level " << c.level;
    // Only 25 merges at level 3 reach the target: progress stops at 10 and the mission is marked
    // full. Four merges leave it at 4 and unmarked.
    EXPECT_EQ(missions.GetMissionData(MissionId::Merge)->IsMax, c.expected == 10);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("MissionId-1", 0), c.expected);
    // Progress survives a relaunch.
    session.Restart();
    // The instance is read again because `missions` refers to the manager from before the restart.
    EXPECT_EQ(MissionManager::Instance->GetQuantity(MissionId::Merge), c.expected);
  }
}

TEST(MissionTest, OnlyACompleteMissionPaysAndOnlyOnce) {
  GameSession session = SessionAtLevel(3);
  MissionManager& missions = *MissionManager::Instance;
  const int diamonds = PlayerData::Diamonds;
  PostMerges(9);
  EXPECT_FALSE(missions.OnGetReward(MissionId::Merge));
  // A reward reaches the balance some time after the claim, so a wrongly accepted one gets 3 s to
  // show up before the comparison.
  session.host().Advance(3);
  EXPECT_EQ(PlayerData::Diamonds, diamonds);

  PostMerges(1);
  EXPECT_TRUE(missions.IsHaveMissionCompleted());
  EXPECT_TRUE(missions.OnGetReward(MissionId::Merge));
  // The second claim follows at once, before the diamonds have arrived, so it cannot be the
  // changed balance that refuses it.
  EXPECT_FALSE(missions.OnGetReward(MissionId::Merge));
  // Waits up to 600 steps of 0.1 s, one minute, for the first change. The 3 s after it let the
  // rest of the payment, or a mistaken second one, arrive before the exact sum is checked.
  for (int i = 0; i < 600 && PlayerData::Diamonds == diamonds; ++i) session.host().Advance(0.1);
  session.host().Advance(3);
  EXPECT_EQ(PlayerData::Diamonds, diamonds + 5);
  // The next step: progress from 0 towards 30.
  EXPECT_EQ(missions.GetQuantity(MissionId::Merge), 0);
  EXPECT_EQ(missions.GetQuantityTarget(MissionId::Merge), 30);
  // The stored step counts from 0, so 1 is the second step, the one with target 30.
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("MissionLevel-1", 0), 1);
  EXPECT_FALSE(missions.IsHaveMissionCompleted());
}

TEST(MissionTest, ANewDayRenewsTheDailyMissionsWhenTheCountdownEnds) {
  GameSession session = SessionAtLevel(3);
  // A day ahead of the real one, so that every time below lies ahead of what the game has
  // seen (its time never goes back); reaching it renews the missions first.
  const auto today =
      std::chrono::floor<std::chrono::days>(platform::Clock::UtcNow()) + std::chrono::days(1);
  session.host().SetUtc(today + std::chrono::hours(1));
  // Moving the clock does nothing by itself; the game needs frames to notice the new time, so an
  // Advance follows here and after the next two changes.
  session.host().Advance(1.5);
  PostMerges(10);
  ASSERT_TRUE(MissionManager::Instance->OnGetReward(MissionId::Merge));
  // After the claim this leaves 3 of 30, so the renewal has both a step and some progress to
  // clear.
  PostMerges(3);

  // An hour before midnight the countdown reads one hour.
  session.host().SetUtc(today + std::chrono::hours(23));
  session.host().Advance(1.5);
  // From 23:00 to midnight is 3600 s; the tolerance of 2 covers the 1.5 s just advanced.
  EXPECT_NEAR(MissionManager::Instance->_NextTimeForDailyQuest, 3600, 2);
  EXPECT_EQ(MissionManager::Instance->GetQuantityTarget(MissionId::Merge), 30);

  // Past midnight: step and progress back to 0, the new day stored.
  session.host().SetUtc(today + std::chrono::hours(24) + std::chrono::seconds(5));
  session.host().Advance(1.5);
  MissionManager& missions = *MissionManager::Instance;
  EXPECT_EQ(missions.GetQuantity(MissionId::Merge), 0);
  EXPECT_EQ(missions.GetQuantityTarget(MissionId::Merge), 10);
  EXPECT_EQ(PlayerData::_LastTimeDailyQuest, Helper::GetUtcTimeStringNonHours());
  // Five seconds past midnight leave 86400 - 5 = 86395 s, less the 1.5 s advanced, which the
  // tolerance of 3 allows for.
  EXPECT_NEAR(missions._NextTimeForDailyQuest, 86400 - 5, 3);

  // Back from the background the countdown is read from the stored date at once.
  platform::Application::SetPaused(true);
  // Thirty hours after the start of `today` is 06:00 on the following day, 18 hours before
  // midnight. No frame is stepped before the check, so resuming itself must set the countdown.
  session.host().SetUtc(today + std::chrono::hours(30));
  platform::Application::SetPaused(false);
  EXPECT_NEAR(missions._NextTimeForDailyQuest, 18 * 3600, 1);
  EXPECT_EQ(missions.GetTimeDailyQuest(), "18:00:00");
}

TEST(MissionTest, TheMergeThatLiftsThePlayerToLevelThreeIsNotCounted) {
  GameSession session(
      [](platform::SettingsStore& s) {
        s.SetInt("PlayerLevel", 2);
        s.SetInt("PlayerLevelUnlocked", 5);  // no new-car window in the way
        s.SetString("PlayerTimeDailyQuest", Helper::GetUtcTimeStringNonHours());
        // Four level-1 cars in row 1 make two pairs: one for the merge that raises the level, one
        // for the merge that counts.
        for (int x = 0; x < 4; ++x) s.SetInt("ItemStatic-" + std::to_string(x) + "-1", 1);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  // One point short of the next level, so the experience from a single merge lifts the player from
  // 2 to 3.
  PlayerData::Exp = Contains::ExpNeedReach - 1;
  host.DragWorld(board.GetPositionWithIndex(0, 1), board.GetPositionWithIndex(1, 1));
  host.Advance(1.0);
  ASSERT_EQ(PlayerData::Level, 3);
  // The player already stands at level 3, but the merge was made at level 2 and adds nothing.
  EXPECT_EQ(MissionManager::Instance->GetQuantity(MissionId::Merge), 0);
  // The level-up window, whose close button comes after a while, is in the way.
  std::string error;
  for (int i = 0; i < 20 && host.Dump()["dialog"] == "LevelPlayerManager"; ++i) {
    // The press may fail while the button is still hidden, so its result is ignored and tried
    // again, up to 20 times over 10 s. The last error is kept for the assertion below.
    host.Press("LevelPlayerManager.transform_close_reward", error);
    host.Advance(0.5);
  }
  ASSERT_NE(host.Dump()["dialog"], "LevelPlayerManager") << error;
  host.DragWorld(board.GetPositionWithIndex(2, 1), board.GetPositionWithIndex(3, 1));
  host.Advance(1.0);
  EXPECT_EQ(MissionManager::Instance->GetQuantity(MissionId::Merge), 1);
}

// The reward-box odds of unlocked car level 10 give cars of levels 6 to 9.
constexpr int kUnlocked = 10;
// The bounds belong to kUnlocked = 10 and do not follow it, so a change there needs new bounds
// here.
bool IsRewardBoxCar(int level) { return level >= 6 && level <= 9; }

TEST(MissionTest, ABoxRewardIsARewardBoxWithARandomRewardCar) {
  for (const bool fullBoard : {false, true}) {
    SCOPED_TRACE(fullBoard ? "full board" : "free cells");
    GameSession session = SessionAtLevel(3);
    GameManager& board = *GameManager::Instance;
    PlayerData::LastLevelUnlocked = kUnlocked;
    if (fullBoard) {
      // The number of cells bounds the loop, so it ends even if a box finds no place; the
      // assertion after it then tells whether the board is really full.
      for (int i = 0; i < board._Column * board._Row && board.IsFreeIndexGrid(); ++i) {
        board.SetBoxReward(1, false);
      }
      // A negative x is how the board reports that no cell is free.
      ASSERT_LT(board.GetFreeIndexGrid().x, 0);
    }
    MissionManager& missions = *MissionManager::Instance;
    // The loop takes each mission by reference, so the reward is replaced in the manager's own
    // list and the claim below pays three boxes.
    for (MissionManager::Mission& m : missions._Missions) {
      if (m.MissionId == MissionId::Merge) {
        m.MissionProperty._MissionReward = {{RewardEnums::RewardId::Box, 3, 0}};
      }
    }
    PostMerges(10);
    ASSERT_TRUE(missions.OnGetReward(MissionId::Merge));
    std::vector<int> levels;
    if (fullBoard) {
      // With no free cell the cars wait in the reward list, which must also have been saved so
      // that they outlast the session.
      levels.assign(PlayerData::RewardCarList.begin(), PlayerData::RewardCarList.end());
      EXPECT_EQ(platform::SettingsStore::Current().GetString("RewardCar", "").empty(), false);
    } else {
      for (int x = 0; x < board._Column; ++x) {
        for (int y = 0; y < board._Row; ++y) {
          const auto* box = dynamic_cast<const BoxBehaviour*>(board.GetNodeInGrid(x, y));
          // Other nodes may stand on the board too, so only boxes of the reward pool are counted.
          if (box && box->GetPoolId() == PoolEnums::PoolId::BaseItemBox) {
            levels.push_back(box->GetLevel());
          }
        }
      }
    }
    ASSERT_EQ(levels.size(), 3u);
    for (const int level : levels) EXPECT_TRUE(IsRewardBoxCar(level)) << "car level " << level;
  }
}

TEST(MissionTest, ThePanelClaimsOnlyCompleteRowsByWidgetName) {
  GameSession session = SessionAtLevel(3);
  GameHost& host = session.host();
  std::string error;
  ASSERT_TRUE(host.Press("button_mission", error)) << error;
  host.Advance(0.5);
  EXPECT_EQ(host.Dump()["dialog"], "UIMissionManager");
  const int diamonds = PlayerData::Diamonds;

  PostMerges(3);
  // Press succeeds although the mission stands at 3 of 10: it tells that the widget could be
  // pressed, not that the claim was accepted.
  ASSERT_TRUE(host.Press("MissionItems.merge.button_claim", error)) << error;
  host.Advance(0.2);
  const platform::Json dump = host.Dump();
  // The not-complete message, and nothing paid.
  EXPECT_NE(
      dump["messages"].dump().find(ApplicationLanguage::Text_description_mission_not_complete),
      std::string::npos)
      << dump["messages"].dump();
  EXPECT_EQ(PlayerData::Diamonds, diamonds);
  // The refused claim leaves the progress untouched, so the seven merges below complete it: 3 + 7
  // = 10.
  EXPECT_EQ(dump["missions"]["rows"][0]["quantity"], 3);

  PostMerges(7);
  host.Advance(0.2);
  EXPECT_EQ(host.Dump()["missions"]["rows"][0]["complete"], true);
  ASSERT_TRUE(host.Press("MissionItems.merge.button_claim", error)) << error;
  host.Advance(0.2);
  // A second press on the renewed row pays nothing more.
  ASSERT_TRUE(host.Press("MissionItems.merge.button_claim", error)) << error;
  // Waits up to 6 s for the first diamonds, then 3 s more, so that a payment for the second press
  // would show in the sum.
  for (int i = 0; i < 60 && PlayerData::Diamonds == diamonds; ++i) host.Advance(0.1);
  host.Advance(3);
  EXPECT_EQ(PlayerData::Diamonds, diamonds + 5);
  EXPECT_EQ(host.Dump()["missions"]["rows"][0]["target"], 30);

  ASSERT_TRUE(host.Press("UIMissionManager.button_close", error)) << error;
  host.Advance(0.5);
  EXPECT_NE(host.Dump()["dialog"], "UIMissionManager");
}

}  // namespace
