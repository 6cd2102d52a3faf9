// The first-game tutorial: its starter currencies, paid once per save, and the edges of its
// steps (a full board, no showcase, a HUD button during the merge step, a restart midway).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/GameManager.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "support/game_session.h"
#include "support/temp_folder.h"
#include "ui/TutorialEnums.h"
#include "ui/TutorialManager.h"

namespace {

using testing_support::GameSession;
using Prefs = std::function<void(platform::SettingsStore&)>;

std::string Step() { return TutorialManager::Instance->ToJson()["step"]; }

// Every open cell of a new player's board (four columns, two rows) holds a level-1 car.
void FullBoard(platform::SettingsStore& store) {
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      store.SetInt("ItemStatic-" + std::to_string(x) + "-" + std::to_string(y), 1);
    }
  }
}

// Steps frames until `done` holds or `seconds` have passed; true when it held.
bool StepUntil(GameHost& host, double seconds, const std::function<bool()>& done) {
  for (double t = 0.0; t < seconds; t += GameHost::kFrameSeconds) {
    if (done()) return true;
    host.Step();
  }
  return done();
}

platform::Vec3 Cell(int x, int y) { return GameManager::Instance->GetPositionWithIndex(x, y); }

TEST(TutorialTest, ANewPlayerGetsStarterCoinsAndDiamondsOncePerSave) {
  GameSession session;
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 1000.0);
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_EQ(session.host().Dump()["hud"]["_TextCoins"], "1000");
  // A purchase takes the coins below 1000; the tutorial starts again after a restart, but the
  // save remembers the payment.
  std::string error;
  ASSERT_TRUE(session.host().Press("buyCarButton", error)) << error;
  const double afterPurchase = PlayerData::Coins;
  ASSERT_LT(afterPurchase, 1000.0);
  session.Restart();
  EXPECT_EQ(Step(), "touch_box") << "the unfinished tutorial runs again";
  EXPECT_NEAR(PlayerData::Coins, afterPurchase, 1.0);
  EXPECT_EQ(PlayerData::Diamonds, 10);
}

TEST(TutorialTest, RichOrFinishedPlayersGetNothing) {
  struct Case {
    const char* name;
    Prefs prefs;
    double coins;
    int diamonds;
  };
  const Case cases[] = {
      {"1000 coins are enough",
       [](platform::SettingsStore& s) { s.SetString("PlayerCoins", "1000"); }, 1000.0, 0},
      {"a bigger unit counts as rich",
       [](platform::SettingsStore& s) {
         s.SetString("PlayerCoins", "12");
         s.SetInt("PlayerCoinsUnit", 1);
       },
       12.0, 0},
      {"the first tutorial is done",
       [](platform::SettingsStore& s) { s.SetInt("TutorialId-1", 1); }, 0.0, 0},
  };
  for (const Case& c : cases) {
    GameSession session(c.prefs);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, c.coins) << c.name;
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds) << c.name;
  }
}

TEST(TutorialTest, AFullBoardSkipsThePurchaseStepsWithoutLockingAnything) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  GameHost host(options);
  FullBoard(platform::SettingsStore::Current());
  host.Restart();
  // From the game scene's first frame to the merge step, the board is never locked.
  bool boardLocked = false;
  const bool reachedMerge = StepUntil(host, 10.0, [&] {
    const GameManager* board = GameManager::Instance;
    // The board takes its interaction switch at its start.
    if (board && board->_IsTouchReady && !board->_IsInteractGame) boardLocked = true;
    if (TutorialManager::Instance && TutorialManager::Instance->ToJson()["game_locked"]) {
      boardLocked = true;
    }
    return TutorialManager::Instance && Step() == "merge" &&
           TutorialManager::Instance->handState() == TutorialManager::HandState::Moving;
  });
  ASSERT_TRUE(reachedMerge);
  EXPECT_FALSE(boardLocked);
  EXPECT_TRUE(host.Dump()["tutorial"]["ui_locked"].get<bool>()) << "the merge step locks the HUD";
}

TEST(TutorialTest, WithoutAShowcaseTheClaimStepIsSkipped) {
  // Level 2 was reached before: the merge opens no showcase.
  GameSession session([](platform::SettingsStore& s) {
    FullBoard(s);
    s.SetInt("PlayerLevelUnlocked", 5);
  });
  GameHost& host = session.host();
  ASSERT_TRUE(StepUntil(host, 3.0, [] { return Step() == "merge"; }));
  host.DragWorld(Cell(0, 1), Cell(1, 1));
  EXPECT_TRUE(StepUntil(
      host, 3.0, [&] { return host.Dump()["tutorial"]["mask"]["description"] == "car_grid"; }));
  EXPECT_EQ(Step(), "car_grid");
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
}

TEST(TutorialTest, AListedHudButtonCompletesTheLockedMergeStep) {
  for (const char* button : {"MenuBtn", "transform_shop_button", "transform_equipments_button",
                             "transform_speed_up_button", "button_more_cash"}) {
    SCOPED_TRACE(button);
    GameSession session(FullBoard);
    GameHost& host = session.host();
    ASSERT_TRUE(StepUntil(host, 3.0, [] { return Step() == "merge"; }));
    ASSERT_TRUE(StepUntil(host, 1.0, [] {
      return TutorialManager::Instance->handState() == TutorialManager::HandState::Moving;
    }));
    std::string error;
    ASSERT_TRUE(host.Press(button, error)) << error;
    EXPECT_TRUE(StepUntil(host, 1.0, [] { return Step() != "merge"; }));
    EXPECT_FALSE(host.Dump()["tutorial"]["ui_locked"].get<bool>());
  }
}

TEST(TutorialTest, TheMissionButtonStaysLockedDuringTheMergeStep) {
  GameSession session(FullBoard);
  GameHost& host = session.host();
  ASSERT_TRUE(StepUntil(host, 3.0, [] {
    return Step() == "merge" &&
           TutorialManager::Instance->handState() == TutorialManager::HandState::Moving;
  }));
  std::string error;
  ASSERT_TRUE(host.Press("button_mission", error)) << error;
  host.Advance(1.0);
  EXPECT_EQ(Step(), "merge");
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
}

TEST(TutorialTest, TheEndSavesItStartsTheBattleAndFreesTheBoardsHints) {
  // Level 2 was reached before, so the merge leads straight on to the car grid.
  GameSession session([](platform::SettingsStore& s) {
    FullBoard(s);
    s.SetInt("PlayerLevelUnlocked", 5);
  });
  GameHost& host = session.host();
  ASSERT_TRUE(StepUntil(host, 3.0, [] { return Step() == "merge"; }));
  EXPECT_FALSE(GameManager::Instance->isHandTips) << "no board hints during the tutorial";
  host.DragWorld(Cell(0, 1), Cell(1, 1));
  ASSERT_TRUE(StepUntil(host, 3.0, [] { return Step() == "car_grid"; }));
  std::string error;
  ASSERT_TRUE(StepUntil(host, 2.0, [&] { return host.Press("TutorialMask.ClickCarGrids", error); }))
      << error;
  host.Advance(1.0);
  EXPECT_TRUE(
      TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame));
  EXPECT_TRUE(host.Dump()["battle"]["IsReady"].get<bool>());
  EXPECT_TRUE(GameManager::Instance->isHandTips);
  // A relaunch starts no tutorial.
  session.Restart();
  EXPECT_EQ(TutorialManager::Instance->_TutorialId, TutorialEnums::TutorialId::None);
  EXPECT_TRUE(host.Dump()["battle"]["IsReady"].get<bool>());
}

TEST(TutorialTest, IdleHintsWaitForThirtySecondsWithoutATouch) {
  GameSession session([](platform::SettingsStore& s) { s.SetString("PlayerCoins", "5000"); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  TutorialManager& tutorial = *TutorialManager::Instance;
  ASSERT_TRUE(tutorial.IsAutoTutorials);
  // A touch every 20 s keeps every hint away.
  for (int i = 0; i < 6; ++i) {
    host.Advance(20.0);
    EXPECT_EQ(tutorial._TutorialId, TutorialEnums::TutorialId::None);
    EXPECT_EQ(tutorial.handState(), TutorialManager::HandState::Hidden);
    host.TouchWorld(Cell(2, 1));
  }
  // Left alone, the player is soon shown a hint with the hand (the spin hint has none and
  // ends at once, so a few rounds may pass), and the hint does not lock anything.
  const bool hinted = StepUntil(
      host, 200.0, [&] { return tutorial.handState() != TutorialManager::HandState::Hidden; });
  ASSERT_TRUE(hinted);
  EXPECT_TRUE(tutorial._TutorialId == TutorialEnums::TutorialId::HowToTouchBox ||
              tutorial._TutorialId == TutorialEnums::TutorialId::HowToMerge);
  EXPECT_FALSE(host.Dump()["tutorial"]["ui_locked"].get<bool>());
  EXPECT_FALSE(host.Dump()["tutorial"]["game_locked"].get<bool>());
  // The purchase the hand points at ends the purchase hint, any touch the merge hint; each
  // listens from 0.3 s after the hand shows.
  host.Advance(0.5);
  if (tutorial._TutorialId == TutorialEnums::TutorialId::HowToTouchBox) {
    std::string error;
    ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  } else {
    host.TouchWorld(Cell(3, 1));
  }
  EXPECT_TRUE(StepUntil(host, 2.0, [&] {
    return tutorial.handState() == TutorialManager::HandState::Hidden &&
           tutorial._TutorialId == TutorialEnums::TutorialId::None;
  }));
}

TEST(TutorialTest, AnIdleHintGivesWayToAWindowThatOpens) {
  GameSession session(
      [](platform::SettingsStore& s) {
        s.SetString("PlayerCoins", "5000");
        s.SetInt("PlayerLevel", 5);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  TutorialManager& tutorial = *TutorialManager::Instance;
  ASSERT_TRUE(StepUntil(
      host, 200.0, [&] { return tutorial.handState() != TutorialManager::HandState::Hidden; }));
  host.Advance(0.5);
  std::string error;
  ASSERT_TRUE(host.Press("button_mission", error)) << error;
  EXPECT_TRUE(StepUntil(host, 0.5, [&] {
    return tutorial.handState() == TutorialManager::HandState::Hidden &&
           host.Dump()["tutorial"]["hand"]["hint"].is_null();
  })) << "neither the hand nor its hint stays over the window";
}
}  // namespace
