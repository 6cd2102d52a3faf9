// The guns in a running game: only the shooting row fires, a car moved into it fires within
// one period, the speed-up shortens the period, the game-over sequence holds fire without
// delaying it, a car's recoil never cuts its board moves short, the invincibility clock, and
// a full row of the weakest guns reaches every lane enemies come down, and a steady frame of
// battle allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BulletsManager.h"
#include "battle/EnemyManager.h"
#include "battle/IHit.h"
#include "battle/RockEnemy.h"
#include "battle/WeaponBehaviour.h"
#include "board/BasePlaneComponent.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/PoolExtension.h"
#include "game/GameHost.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/allocation_counter.h"
#include "support/game_session.h"
#include "support/played_sounds.h"
#include "ui/AudioEnums.h"

namespace {

using testing_support::GameSession;

struct Car {
  int x;
  int y;
  int level;
};

// A returning player's game with these cars saved on the board.
GameSession SessionWith(const std::vector<Car>& cars) {
  return GameSession(
      [&cars](platform::SettingsStore& store) {
        for (const Car& car : cars) {
          store.SetInt("ItemStatic-" + std::to_string(car.x) + "-" + std::to_string(car.y),
                       car.level);
        }
      },
      GameSession::Player::Returning);
}

BasePlaneComponent& CarAt(int x, int y) {
  auto* car = dynamic_cast<BasePlaneComponent*>(GameManager::Instance->GetNodeInGrid(x, y));
  EXPECT_NE(car, nullptr) << x << "," << y;
  return *car;
}

platform::Vec3 CellCentre(int x, int y) {
  return GameManager::Instance->GetPositionWithIndex(x, y);
}

// The game times of a gun's volleys.
class VolleyLog {
 public:
  explicit VolleyLog(WeaponBehaviour& gun) {
    gun.OnShooter = [this, recoil = gun.OnShooter] {
      if (recoil) recoil();
      times.push_back(platform::Time::time());
    };
  }
  std::vector<double> times;
};

// Steps frames until `done` holds or `seconds` pass; whether it held.
template <class Done>
bool StepUntil(GameHost& host, double seconds, Done done) {
  const double end = platform::Time::time() + seconds;
  while (!done()) {
    if (platform::Time::time() >= end) return false;
    host.Step();
  }
  return true;
}

class BattlePlayTest : public ::testing::Test {
 protected:
  void TearDown() override { Contains::Reset(); }
};

TEST_F(BattlePlayTest, OnlyTheShootingRowFiresAndACarMovedIntoItFiresWithinOnePeriod) {
  GameSession session = SessionWith({{0, 1, 3}});
  GameHost& host = session.host();
  BasePlaneComponent& car = CarAt(0, 1);
  VolleyLog log(*car.weapon_behaviour);
  host.Advance(5.0);
  EXPECT_TRUE(log.times.empty()) << "row 1 earns and never fires";
  EXPECT_EQ(BulletsManager::Instance->size_bullets, 0);

  host.DragWorld(CellCentre(0, 1), CellCentre(2, 0));
  ASSERT_EQ(&CarAt(2, 0), &car);
  const double moved = platform::Time::time();
  const float period = car.weapon_behaviour->WeaponProperty.FireRate;
  ASSERT_TRUE(StepUntil(host, period + 0.05, [&] { return !log.times.empty(); }))
      << "no volley within one period of " << period << " s";
  EXPECT_LE(log.times[0] - moved, period + 0.05);
  EXPECT_GT(BulletsManager::Instance->size_bullets, 0);
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::Shoot), static_cast<int>(log.times.size()))
      << "one shot sound a volley";
}

TEST_F(BattlePlayTest, WithTheSpeedUpAOneSecondGunFiresEveryThreeQuartersOfASecond) {
  GameSession session = SessionWith({{1, 0, 2}});
  GameHost& host = session.host();
  WeaponBehaviour& gun = *CarAt(1, 0).weapon_behaviour;
  gun.WeaponProperty.FireRate = 1.0f;
  Contains::SpeedUpTimes = 0.25f;
  VolleyLog log(gun);
  // The wait under way may still be the table's; the ones after it are 0.75 s.
  ASSERT_TRUE(StepUntil(host, 8.0, [&] { return log.times.size() >= 6; }));
  for (std::size_t i = 2; i < log.times.size(); ++i) {
    EXPECT_NEAR(log.times[i] - log.times[i - 1], 0.75, GameHost::kFrameSeconds + 1e-6)
        << "volley " << i;
  }
}

TEST_F(BattlePlayTest, TheGameOverSequenceHoldsFireAndFiringResumesOnTheNextStep) {
  GameSession session = SessionWith({{0, 0, 1}});
  GameHost& host = session.host();
  WeaponBehaviour& gun = *CarAt(0, 0).weapon_behaviour;
  gun.WeaponProperty.FireRate = 1.0f;
  VolleyLog log(gun);
  ASSERT_TRUE(StepUntil(host, 3.0, [&] { return log.times.size() >= 2; }));
  const double last = log.times.back();
  GameManager::Instance->Is_game_over_loading = true;
  // Skipped steps at last + 1, + 2 and + 3; the flag clears shortly before last + 4.
  ASSERT_FALSE(StepUntil(host, last + 3.85 - platform::Time::time(),
                         [&] { return log.times.back() != last; }));
  GameManager::Instance->Is_game_over_loading = false;
  const double cleared = platform::Time::time();
  ASSERT_TRUE(StepUntil(host, 1.0, [&] { return log.times.back() != last; }));
  EXPECT_LT(log.times.back() - cleared, 0.3) << "a new full period would have been 1 s";
}

// A car swapped or merged onto a car of the shooting row: the board stays closed to touches
// until the animation has really ended, however fast the firing car shoots.
TEST_F(BattlePlayTest, ARecoilNeverCutsABoardAnimationOfItsCarShort) {
  struct Case {
    const char* what;
    int heldLevel;
    double atLeast;  // seconds the animation lasts
  };
  for (const Case c : {Case{"swap", 2, 0.1}, Case{"merge", 1, 0.4}}) {
    SCOPED_TRACE(c.what);
    GameSession session = SessionWith({{0, 0, 1}, {0, 1, c.heldLevel}});
    GameHost& host = session.host();
    GameManager& board = *GameManager::Instance;
    BasePlaneComponent& front = CarAt(0, 0);
    WeaponBehaviour& gun = *front.weapon_behaviour;
    gun.WeaponProperty.FireRate = 0.02f;  // a volley every frame or two
    VolleyLog log(gun);
    ASSERT_TRUE(StepUntil(host, 1.0, [&] { return !log.times.empty(); }));

    host.DragWorld(CellCentre(0, 1), CellCentre(0, 0));
    const double released = platform::Time::time();
    const std::size_t volleysBefore = log.times.size();
    ASSERT_FALSE(board._IsReady) << "the animation has begun";
    // A press while it runs is ignored.
    platform::Input::QueuePress(platform::Camera::main()->WorldToScreenPoint(CellCentre(0, 1)));
    host.Step();
    EXPECT_FALSE(board._IsBeginDrag);
    platform::Input::QueueRelease(platform::Camera::main()->WorldToScreenPoint(CellCentre(0, 1)));
    host.Step();
    ASSERT_TRUE(StepUntil(host, 2.0, [&] { return board._IsReady; }));
    EXPECT_GE(platform::Time::time() - released, c.atLeast - GameHost::kFrameSeconds);
    EXPECT_GT(log.times.size(), volleysBefore) << "the front car kept firing meanwhile";
    // Both cars (or the merged one) rest on their cells.
    for (int y = 0; y < 2; ++y) {
      const NodeComponent* node = board.GetNodeInGrid(0, y);
      if (!node) continue;
      EXPECT_EQ(node->GetIndexY(), y);
      EXPECT_NEAR(Distance(node->node().position(), CellCentre(0, y)), 0.0f, 1e-4f);
    }
    EXPECT_EQ(board.GetNodeInGrid(0, 1) == nullptr, c.heldLevel == 1);
  }
}

TEST_F(BattlePlayTest, InvincibilityRunsOutWhileTheBoardTakesTouches) {
  GameSession session = SessionWith({{0, 0, 1}, {0, 1, 2}});
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  board.invincibleTime = 6.0f;  // a revival
  host.Advance(3.0);
  EXPECT_TRUE(board.isInvincible());
  EXPECT_NEAR(board.invincibleTime, 3.0f, 0.02f);
  // A board animation holds the clock with the touches.
  host.DragWorld(CellCentre(0, 1), CellCentre(0, 0));
  const float held = board.invincibleTime;
  ASSERT_FALSE(board._IsReady);
  ASSERT_TRUE(StepUntil(host, 1.0, [&] { return board._IsReady; }));
  EXPECT_NEAR(board.invincibleTime, held, GameHost::kFrameSeconds + 1e-4f);
  host.Advance(3.1);
  EXPECT_FALSE(board.isInvincible());
}

TEST_F(BattlePlayTest, AFullRowOfSingleBulletGunsLeavesNoLaneUnhit) {
  GameSession session = SessionWith({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}});
  GameHost& host = session.host();
  EnemyManager& enemies = *EnemyManager::Instance;
  enemies.RemoveLevel();
  enemies.MaxSizeEnemy = 0;  // the spawn clock places nothing of its own
  constexpr int kLanes = 48;
  enemies.total_enemy_in_the_wave = kLanes + 2;  // and the rocks' kills clear no wave level
  const float centre = enemies.transform_start_instance_enemy->position().x;
  const float half = enemies.max_range_x_instance_enemy_position * 0.5f;
  for (int i = 0; i <= kLanes; ++i) {
    const float x = centre - half + 2.0f * half * static_cast<float>(i) / kLanes;
    platform::Node* node = PoolExtension::GetPool(PoolEnums::PoolId::Rock_Enemy_1, false);
    ASSERT_NE(node, nullptr);
    auto* rock = node->Get<RockEnemy>();
    // Standing still half-way up the field; the first hit breaks a battle-level-1 rock.
    rock->Init({x, 5.0f, 0.0f}, 0.0f);
    enemies.Register(rock);
    node->SetActive(true);
    EXPECT_TRUE(StepUntil(host, 3.0, [rock] { return rock->IsDead; }))
        << "a rock at x = " << x << " stood 3 s unhit";
    if (!rock->IsDead) rock->AlterDestroy();
  }
}

// Takes every hit and records nothing, so that it costs nothing per hit.
struct Wall : platform::Behaviour, IHit {
  int hits = 0;
  void OnHit(double, int) override { ++hits; }
};

TEST_F(BattlePlayTest, ASteadyFrameOfBattleAllocatesNothing) {
  // Normal guns of one and two bullets and a rocket car in front, earners behind.
  GameSession session =
      SessionWith({{0, 0, 1}, {1, 0, 10}, {2, 0, 20}, {3, 0, 25}, {0, 1, 2}, {1, 1, 3}});
  GameHost& host = session.host();
  platform::Node& wallNode = platform::SceneManager::active()->world().AddChild("wall");
  wallNode.SetTag("Enemy");
  wallNode.SetPosition({0, 2, 0});
  wallNode.Add<platform::BoxCollider2D>().size = {14, 1};
  Wall& wall = wallNode.Add<Wall>();
  host.Advance(6.0);  // every pool at the size the battle needs
  const int hitsBefore = wall.hits;
  testsupport::AllocationCounter counter;
  host.Advance(3.0);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(wall.hits - hitsBefore, 20) << "the frames measured were frames of battle";
}

}  // namespace
