// The enemy kinds on their own: hit points by kind and battle level, hits before and after
// the enemy is visible, one break per enemy, and a reused object starting afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BossEnemy.h"
#include "battle/RockEnemy.h"
#include "battle/TrapEnemy.h"
#include "battle/VirusEnemy.h"
#include "core/PoolExtension.h"
#include "enemy_fixture.h"
#include "support/played_sounds.h"

namespace {

using namespace enemy_test;

// Rows of one base value for each kind: 40 × 1.5 = 60 hit points per enemy level, before a kind's
// own factor.
constexpr float kHp = 40.0f;
constexpr float kCoefficient = 1.5f;

class EnemyKindsTest : public EnemyFixture {
 protected:
  // The base set-up comes first because it makes the root and label nodes that the pools are built
  // on. Each pool starts with two copies and may grow.
  void SetUp() override {
    EnemyFixture::SetUp();
    AddPools({Row(PoolId::Rock_Enemy_1, EnemyId::Rock, kHp, kCoefficient),
              Row(PoolId::Enemy_1, EnemyId::Virus, kHp, kCoefficient),
              Row(PoolId::TrapEnemy_1, EnemyId::Trap, kHp, kCoefficient),
              Row(PoolId::Boss_1, EnemyId::Boss, kHp, kCoefficient)});
  }

  // A live enemy of the pool at `at`, set up at battle level `level`, without the manager's
  // spawn clock.
  template <class Kind>
  Kind& Spawn(PoolId pool, int level, platform::Vec3 at = {0.0f, 5.0f, 0.0f}) {
    // Set on each spawn, since only the first one goes through Start; later spawns in a test
    // change the battle level here alone.
    PlayerData::LevelRound = level;
    if (!manager_) {
      manager_ = &Start(level);
      manager_->RefreshSateGame(false);
    }
    platform::Node* node = PoolExtension::GetPool(pool, false);
    EXPECT_NE(node, nullptr);
    auto* enemy = node->Get<Kind>();
    enemy->Init(at, 1.0f);
    manager_->Register(enemy);
    node->SetActive(true);
    return *enemy;
  }

  // Null until the first Spawn. The node tree owns the manager, and TearDown destroys it with the
  // root.
  EnemyManager* manager_ = nullptr;
};

// Turns a value and its unit into a plain number, a unit being a power of 1000: 1 at unit 1 is
// 1000.
double Expanded(double value, int unit) { return value * std::pow(1000.0, unit); }

TEST_F(EnemyKindsTest, HitPointsFollowTheKindAndTheBattleLevel) {
  struct Case {
    EnemyId kind;
    int level;
  };
  const Case cases[] = {
      {EnemyId::Rock, 1},  {EnemyId::Rock, 2},   {EnemyId::Rock, 9},   {EnemyId::Virus, 1},
      {EnemyId::Virus, 2}, {EnemyId::Virus, 5},  {EnemyId::Virus, 40}, {EnemyId::Trap, 1},
      {EnemyId::Trap, 12}, {EnemyId::Trap, 100}, {EnemyId::Boss, 1},   {EnemyId::Boss, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " at battle level " << c.level);
    EnemyBehaviour* enemy = nullptr;
    switch (c.kind) {
      case EnemyId::Rock:
        enemy = &Spawn<RockEnemy>(PoolId::Rock_Enemy_1, c.level);
        break;
      case EnemyId::Virus:
        enemy = &Spawn<VirusEnemy>(PoolId::Enemy_1, c.level);
        break;
      case EnemyId::Trap:
        enemy = &Spawn<TrapEnemy>(PoolId::TrapEnemy_1, c.level);
        break;
      default:
        enemy = &Spawn<BossEnemy>(PoolId::Boss_1, c.level);
        break;
    }
    // Rocks and viruses draw this level at random, so the expected hit points are worked out from
    // the level the enemy really got.
    const int lre = enemy->level_round_enemy;
    double expected = kHp * kCoefficient * lre;
    if (c.kind == EnemyId::Rock || c.kind == EnemyId::Virus) {
      // A level drawn from [L / 2, L), and never below 1.
      EXPECT_GE(lre, std::max(c.level / 2, 1));
      // Battle level 9 allows 4 to 8; levels 1 and 2 both leave only 1.
      EXPECT_LT(lre, std::max(c.level, 2));
      // Low viruses are weakened: 60 × 0.5 = 30 at enemy level 1, and 120 × 0.75 = 90 at level 2.
      if (c.kind == EnemyId::Virus && lre == 1) expected *= 0.5;
      if (c.kind == EnemyId::Virus && (lre == 0 || lre == 2)) expected *= 0.75;
    } else {
      EXPECT_EQ(lre, c.level);
      // Traps and bosses grow by a tenth a level up to 100, so a trap of level 12 has 60 × 12 ×
      // 1.1^11, about 2054. Past 100 the factor is a constant.
      expected *= c.level <= 100 ? std::pow(1.1, c.level - 1) : 13375613.0;
    }
    // The tolerance is relative because the cases run from 30 up to about 8.1e10.
    EXPECT_NEAR(Expanded(enemy->hp, enemy->hp_unit), expected, expected * 1e-5 + 1e-9);
    // The boss of level 101 therefore needs a unit of at least 3, where its 8.1e10 reads as about
    // 81.
    EXPECT_LE(enemy->hp, 10000.0) << "kept normalised";
    enemy->Remove();
    manager_->UnRegister(enemy);
  }
  // Battle level 1, whose draw is always 0: its rocks and viruses still have hit points.
  EXPECT_EQ(Spawn<RockEnemy>(PoolId::Rock_Enemy_1, 1).hp, kHp * kCoefficient);
  EXPECT_EQ(Spawn<VirusEnemy>(PoolId::Enemy_1, 1).hp, kHp * kCoefficient * 0.5);
}

TEST_F(EnemyKindsTest, TheBossOfLevel101HasAThousandTimesTheHitPointsOfLevel100) {
  BossEnemy& hundred = Spawn<BossEnemy>(PoolId::Boss_1, 100);
  // Taken before Remove, because a pooled boss may be handed out again and set up anew.
  const double at100 = Expanded(hundred.hp, hundred.hp_unit);
  hundred.Remove();
  BossEnemy& next = Spawn<BossEnemy>(PoolId::Boss_1, 101);
  // The constant factor over 1.1^99 (about 12528) gives 1067.7, and the levels add 101 / 100:
  // about 1078.
  EXPECT_NEAR(Expanded(next.hp, next.hp_unit) / at100, 1078.0, 1.0);
  EXPECT_EQ(next.initialHp, next.hp);
  EXPECT_EQ(next.initialHP_unit, next.hp_unit);
}

TEST_F(EnemyKindsTest, HitsCountOnlyOnceTheEnemyIsVisibleAndBreakItOnce) {
  TrapEnemy& trap = Spawn<TrapEnemy>(PoolId::TrapEnemy_1, 1);
  // The level started here has a wave of rocks, so the current kind is set by hand to match the
  // trap whose destruction is counted below.
  manager_->current_enemy_id = EnemyId::Trap;
  const double full = trap.hp;
  trap.OnHit(10.0, 0);
  EXPECT_EQ(trap.hp, full) << "not yet in the visible area";
  // The update is what marks the trap as hittable; the same hit before it took nothing.
  trap.IUpdate();
  ASSERT_TRUE(trap.IsActiveHit) << "without a board the whole world is visible";
  trap.OnHit(10.0, 0);
  EXPECT_DOUBLE_EQ(trap.hp, full - 10.0);

  // 1 at unit 1 is 1000, far more than the 50 hit points left of 60.
  trap.OnHit(1.0, 1);
  EXPECT_TRUE(trap.IsDead);
  EXPECT_FALSE(trap.node().activeSelf()) << "back in its pool";
  EXPECT_EQ(manager_->current_number_enemy_destroyed, 1);
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::FxTrapEnemyExplode), 1);
  EXPECT_EQ(played_sounds::LastVolume(AudioEnums::SoundId::FxTrapEnemyExplode), 0.8f);
  trap.OnHit(1.0, 1);
  EXPECT_EQ(manager_->current_number_enemy_destroyed, 1) << "broken once";
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::FxTrapEnemyExplode), 1);
}

TEST_F(EnemyKindsTest, EachKindBreaksWithItsOwnSound) {
  struct Case {
    PoolId pool;
    AudioEnums::SoundId sound;
  };
  const Case cases[] = {{PoolId::Rock_Enemy_1, AudioEnums::SoundId::FxRockEnemyExplode},
                        {PoolId::Enemy_1, AudioEnums::SoundId::FxVirusEnemyExplode},
                        {PoolId::TrapEnemy_1, AudioEnums::SoundId::FxTrapEnemyExplode},
                        {PoolId::Boss_1, AudioEnums::SoundId::FxBossEnemyExplode}};
  for (const Case& c : cases) {
    EnemyBehaviour& enemy = Spawn<EnemyBehaviour>(c.pool, 3);
    enemy.IUpdate();
    // 1 at unit 5 is 10^15, enough to break any kind at level 3 in one hit, once the update has
    // made it hittable.
    enemy.OnHit(1.0, 5);
    EXPECT_EQ(played_sounds::Count(c.sound), 1) << EnumName(enemy.GetEnemyId());
  }
}

TEST_F(EnemyKindsTest, AReusedEnemyStartsAfresh) {
  BossEnemy& boss = Spawn<BossEnemy>(PoolId::Boss_1, 2);
  boss.IUpdate();
  // Leaves the boss in the opposite of its starting state, so that the checks below fail if reuse
  // carries anything over.
  boss.MoveToCar = false;
  boss.isAttack = true;
  boss.Remove();
  manager_->UnRegister(&boss);
  // The pool hands out its oldest idle copy first; the returned boss comes after it.
  BossEnemy* taken = &Spawn<BossEnemy>(PoolId::Boss_1, 2);
  // With two copies in the pool, the first spawn takes the other one and the second gets the
  // returned boss.
  if (taken != &boss) taken = &Spawn<BossEnemy>(PoolId::Boss_1, 2);
  ASSERT_EQ(taken, &boss) << "the same pooled object";
  BossEnemy& again = *taken;
  EXPECT_FALSE(again.IsActiveHit) << "it must enter the screen again before it can be hit";
  EXPECT_TRUE(again.MoveToCar);
  EXPECT_FALSE(again.isAttack);
  EXPECT_FALSE(again.IsDead);
  const platform::Vec3 before = again.position;
  Frames(0);
  again.IUpdate();
  EXPECT_NE(again.position.y, before.y) << "it moves again";
}

}  // namespace
