// The gun's states and the pace of its fire routine: one period before the first volley,
// volleys held back (not delayed) while paused, the speed-up shortening the period.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/WeaponBehaviour.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"
#include "platform/frame_loop.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace {

using platform::FrameLoop;
using platform::Node;

// Runs a WeaponBehaviour on a bare node and counts its OnShooter calls while the frame loop is
// stepped by hand. SetUp builds the gun and gives it its row but leaves it inactive, so a test
// must call Active before volleys can be expected. Pauses and the speed-up live in static state,
// which TearDown resets after destroying the node tree. Two tests call TearDown and SetUp
// themselves to start every table case from zero.
class WeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    volleys_ = 0;
    root_ = std::make_unique<Node>("car");
    gun_ = &root_->Add<WeaponBehaviour>();
    gun_->Init({3, 0.5f, 1}, "Enemy");
    gun_->OnShooter = [this] { ++volleys_; };
  }
  void TearDown() override {
    // The move leaves root_ empty and gun_ dangling, so the gun must not be touched again until
    // SetUp has run.
    Node::Destroy(std::move(root_));
    FrameLoop::Reset();
    GameCommonVariable::Reset();
    Contains::Reset();
  }
  // Frames of 0.1 s.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) FrameLoop::Step(0.1f);
  }

  std::unique_ptr<Node> root_;
  WeaponBehaviour* gun_ = nullptr;
  int volleys_ = 0;
};

TEST_F(WeaponTest, InitStoresTheRowAndTheTargetWithoutFiring) {
  EXPECT_EQ(gun_->WeaponProperty.Level, 3);
  EXPECT_FLOAT_EQ(gun_->WeaponProperty.FireRate, 0.5f);
  EXPECT_EQ(gun_->enemy_Tag, "Enemy");
  EXPECT_FALSE(gun_->IsActiveShooter);
  // Two seconds are four periods of 0.5 s, enough to expose a gun that starts firing from Init
  // alone.
  Frames(20);
  EXPECT_EQ(volleys_, 0);
  gun_->RefreshLevelUpdated(7);
  EXPECT_EQ(gun_->weapon_level_updated, 7);
}

TEST_F(WeaponTest, ActivatingTwiceRunsOneRoutineAndDeactivatingReportsIt) {
  const std::size_t before = platform::Routines::Count();
  gun_->Active();
  gun_->Active();
  EXPECT_TRUE(gun_->IsActiveShooter);
  // The count is compared with the one taken before, so a second routine from the repeated Active
  // would show as before + 2.
  EXPECT_EQ(platform::Routines::Count(), before + 1);
  EXPECT_TRUE(platform::Routines::IsRunning(gun_->handle_shooter));
  EXPECT_TRUE(gun_->DeActive());
  EXPECT_FALSE(gun_->IsActiveShooter);
  EXPECT_EQ(platform::Routines::Count(), before);
  EXPECT_FALSE(gun_->DeActive()) << "nothing left to stop";
  Frames(20);
  EXPECT_EQ(volleys_, 0);
}

// Volleys counted after each of a few checkpoints, for one way of running the gun.
struct PaceCase {
  const char* what;
  float speedUp;
  std::vector<std::pair<int, int>> framesAndVolleys;  // after n frames in total, volleys
};

TEST_F(WeaponTest, TheFirstVolleyComesOnePeriodAfterActivation) {
  // The checkpoints keep off the exact frame a volley is due, where float rounding of the 0.1 s
  // steps could decide. A 0.5 s period is due at frames 5, 10, 15 and 20, hence 4 volleys by frame
  // 21; a 0.25 s period ends between frames 2 and 3.
  const std::vector<PaceCase> cases = {
      {"period 0.5 s", 0.0f, {{4, 0}, {6, 1}, {11, 2}, {21, 4}}},
      {"speed-up 0.5 halves it", 0.5f, {{2, 0}, {3, 1}, {6, 2}, {12, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // This has to follow the rebuild, because TearDown resets Contains.
    Contains::SpeedUpTimes = c.speedUp;
    gun_->Active();
    int stepped = 0;
    for (const auto& [frames, volleys] : c.framesAndVolleys) {
      // The table holds running totals, so going from checkpoint 4 to checkpoint 6 steps two
      // frames.
      Frames(frames - stepped);
      stepped = frames;
      EXPECT_EQ(volleys_, volleys) << "after " << frames << " frames";
    }
  }
}

TEST_F(WeaponTest, PausesHoldVolleysBackWithoutResettingThePace) {
  struct Gate {
    const char* what;
    void (*hold)(WeaponBehaviour&, bool);
  };
  const std::vector<Gate> gates = {
      {"the gun's own pause",
       [](WeaponBehaviour& gun, bool on) { on ? gun.Pause() : gun.Resume(); }},
      {"the board pause", [](WeaponBehaviour&, bool on) { GameCommonVariable::isPause = on; }},
      {"the battle pause",
       [](WeaponBehaviour&, bool on) { GameCommonVariable::isBattlePause = on; }},
  };
  for (const auto& gate : gates) {
    SCOPED_TRACE(gate.what);
    TearDown();
    SetUp();
    gun_->Active();
    gate.hold(*gun_, true);
    // These 1.2 s cover the volleys due at 0.5 s and 1.0 s, and both must be dropped.
    Frames(12);
    EXPECT_EQ(volleys_, 0);
    EXPECT_TRUE(gun_->IsActiveShooter) << "the routine keeps running";
    gate.hold(*gun_, false);
    Frames(3);  // the wait under way ends at 1.5 s
    // One volley at 1.5 s rules out both a catch-up, which would give more, and a period restarted
    // at the resume, which would not end before 1.7 s.
    EXPECT_EQ(volleys_, 1);
  }
}

TEST_F(WeaponTest, TheGameOverSequenceHoldsFireOnTheBoard) {
  auto& board = root_->AddChild("board").Add<GameManager>();
  Frames(1);  // the board starts with the flag cleared
  board.Is_game_over_loading = true;
  gun_->Active();
  Frames(12);
  EXPECT_EQ(volleys_, 0);
  board.Is_game_over_loading = false;
  Frames(3);
  EXPECT_EQ(volleys_, 1);
}

TEST_F(WeaponTest, ACarTakenOffTheBoardCountsAsInactive) {
  gun_->Active();
  root_->SetActive(false);
  EXPECT_FALSE(gun_->IsActiveShooter);
  EXPECT_FALSE(platform::Routines::IsRunning(gun_->handle_shooter));
  root_->SetActive(true);
  gun_->Active();
  // Six frames hold one period, so a count of 1 also excludes the earlier routine firing beside
  // the new one.
  Frames(6);
  EXPECT_EQ(volleys_, 1) << "a fresh routine runs after the car comes back";
}

}  // namespace
