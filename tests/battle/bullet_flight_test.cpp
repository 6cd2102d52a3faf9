// Bullets in flight: speed and direction from the launch, one hit per bullet and its number
// and flash, what they fly through, pauses, leaving the field, rockets among several enemies,
// and the manager's pass when a bullet leaves the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/FxTextDamage.h"
#include "battle/RockBullet.h"
#include "battle_fixture.h"
#include "core/PoolManager.h"

namespace {

using battle_test::BattleFixture;
using PoolId = PoolEnums::PoolId;

class BulletFlightTest : public BattleFixture {};

TEST_F(BulletFlightTest, ABulletKeepsItsLaunchSpeedAndFliesAlongItsAngle) {
  Contains::SpeedUpTimes = 0.5f;  // (10 + 5) × 0.02 a tick
  BulletsBehaviour& up = Fire({0, 0, 0});
  BulletsBehaviour& left = Fire({0, 0, 0}, 90.0f);
  Contains::SpeedUpTimes = 0;  // the boost ends: bullets already out keep their speed
  BulletsBehaviour& slow = Fire({2, 0, 0});
  Frames(10);
  EXPECT_NEAR(up.node().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(up.node().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(left.node().position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(left.node().position().y, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(left.node().localRotation(), 90.0f);
  EXPECT_NEAR(slow.node().position().y, 2.0f, 1e-4f);
}

TEST_F(BulletFlightTest, AHitPaysOnceShowsItsNumberAndFlashAndSendsTheBulletBack) {
  Contains::MultiDamage = 1;  // 10 × 1.1³ × 2 × 2 = 53.24
  battle_test::Target& enemy = Enemy({0, 3, 0});
  const std::size_t idle = PoolManager::Instance->IdleCount(PoolId::Bullet_1);
  BulletsBehaviour& bullet = Fire({0, 0, 0}, 0.0f, 1, 3);
  EXPECT_TRUE(bullet.SpriteRenderer->node().activeSelf()) << "the boost look";
  for (int i = 0; i < 60 && enemy.damages.empty(); ++i) Frames(1);
  Frames(3);
  ASSERT_EQ(enemy.damages.size(), 1u);
  EXPECT_NEAR(enemy.damages[0], 53.24, 1e-4);
  EXPECT_EQ(enemy.units[0], 0);
  EXPECT_EQ(ShownTexts(PoolId::FxTextDamage), std::vector<std::string>{"53"});
  EXPECT_EQ(ShownEffects(PoolId::FxExplodeNormalBullet), 1);
  EXPECT_FALSE(bullet.node().activeSelf());
  EXPECT_EQ(BulletsManager::Instance->size_bullets, 0);
  EXPECT_EQ(PoolManager::Instance->IdleCount(PoolId::Bullet_1), idle);
  // The number rises and goes back to its pool, the flash too.
  Frames(40);
  EXPECT_TRUE(ShownTexts(PoolId::FxTextDamage).empty());
  EXPECT_EQ(ShownEffects(PoolId::FxExplodeNormalBullet), 0);
}

TEST_F(BulletFlightTest, BulletsFlyThroughOtherTagsAndCannotTunnelThroughThinEnemies) {
  battle_test::Target& car = Enemy({0, 1, 0}, {2, 0.5f}, "Car");
  // 0.05 thick, while a fast bullet moves 2 units a tick.
  battle_test::Target& thin = Enemy({0, 5.03f, 0}, {2, 0.05f});
  BulletsBehaviour& bullet = Fire({0, 0, 0});
  bullet.BulletsProperty.SpeedMoving = 100;  // the template's row, as a fast design row would
  bullet.Init({0, 0, 0}, {}, "Enemy", 0);
  Frames(10);
  EXPECT_TRUE(car.damages.empty());
  EXPECT_EQ(thin.damages.size(), 1u);
}

TEST_F(BulletFlightTest, PausesFreezeBulletsWhereTheyAre) {
  BulletsBehaviour& bullet = Fire({0, 0, 0});
  Frames(5);
  const float y = bullet.node().position().y;
  for (bool* flag : {&GameCommonVariable::isBattlePause, &GameCommonVariable::isPause}) {
    *flag = true;
    Frames(20);
    EXPECT_FLOAT_EQ(bullet.node().position().y, y);
    *flag = false;
  }
  Frames(5);
  EXPECT_NEAR(bullet.node().position().y, y + 1.0f, 1e-4f);
}

TEST_F(BulletFlightTest, ABulletLeavingTheFieldGoesBackToItsPoolOnce) {
  const std::size_t idle = PoolManager::Instance->IdleCount(PoolId::Bullet_1);
  BulletsBehaviour& bullet = Fire({0, 10, 0});
  Frames(4);  // 10.8: still in the field
  EXPECT_TRUE(bullet.node().activeSelf());
  Frames(2);  // 11.2
  EXPECT_FALSE(bullet.node().activeSelf());
  EXPECT_EQ(BulletsManager::Instance->size_bullets, 0);
  EXPECT_EQ(PoolManager::Instance->IdleCount(PoolId::Bullet_1), idle);
  // An enemy placed where it would have flown is never hit by it.
  battle_test::Target& enemy = Enemy({0, 12, 0});
  Frames(10);
  EXPECT_TRUE(enemy.damages.empty());
}

TEST_F(BulletFlightTest, ARocketHitsEveryEnemyInItsCircleOnceWithOneDamage) {
  battle_test::Target& struck = Enemy({0, 3, 0}, {0.5f, 0.5f});
  battle_test::Target& left = Enemy({-1.2f, 3.5f, 0}, {0.5f, 0.5f});
  battle_test::Target& right = Enemy({1.0f, 2.8f, 0}, {0.5f, 0.5f});
  battle_test::Target& far = Enemy({3.0f, 3, 0}, {0.5f, 0.5f});
  // Two colliders of one enemy inside the circle still make one hit.
  right.node().AddChild("body").Add<platform::CircleCollider2D>().radius = 0.3f;
  right.node().child(0)->SetTag("Enemy");
  auto& rocket = dynamic_cast<RockBullet&>(Fire({0, 0, 0}, 0.0f, kRocketLevel));
  EXPECT_EQ(rocket.size_explode, 1.5f);
  Frames(20);
  ASSERT_EQ(struck.damages.size(), 1u);
  ASSERT_EQ(left.damages.size(), 1u);
  ASSERT_EQ(right.damages.size(), 1u);
  EXPECT_TRUE(far.damages.empty());
  EXPECT_EQ(left.damages[0], struck.damages[0]);
  EXPECT_EQ(right.damages[0], struck.damages[0]);
  // The rocket's damage: the row's 10 less a miss of at most a fifth, no doubling.
  EXPECT_LE(struck.damages[0], 10.0);
  EXPECT_GE(struck.damages[0], 8.0);
  EXPECT_EQ(ShownTexts(PoolId::FxTextDamage).size(), 3u);
  EXPECT_EQ(ShownEffects(PoolId::FxRocketExplode), 1);
  EXPECT_EQ(ShownEffects(PoolId::FxExplodeNormalBullet), 0);
}

TEST_F(BulletFlightTest, TheBulletAfterASpentOneStillMovesInTheSameTick) {
  battle_test::Target& enemy = Enemy({0, 0.5f, 0}, {1, 0.2f});
  BulletsBehaviour& spent = Fire({0, 0, 0});  // meets the enemy in its first step
  BulletsBehaviour& next = Fire({3, 0, 0});
  BulletsBehaviour& last = Fire({-3, 0, 0});
  Frames(1);
  EXPECT_EQ(enemy.damages.size(), 1u);
  EXPECT_FALSE(spent.node().activeSelf());
  EXPECT_NEAR(next.node().position().y, 0.2f, 1e-5f);
  EXPECT_NEAR(last.node().position().y, 0.2f, 1e-5f);
  EXPECT_EQ(BulletsManager::Instance->size_bullets, 2);
}

TEST_F(BulletFlightTest, TheTickIsFixedWhateverTheFrameRate) {
  BulletsBehaviour& bullet = Fire({0, 0, 0});
  // Half a second in frames of 30 per second: 29 whole ticks of 0.0167 s.
  for (int i = 0; i < 15; ++i) platform::FrameLoop::Step(1.0f / 30.0f);
  EXPECT_NEAR(bullet.node().position().y, 29 * 0.2f, 1e-3f);
}

// Positions of the damage numbers on screen.
std::vector<platform::Vec3> ShownAt(platform::Scene& scene) {
  std::vector<platform::Vec3> at;
  for (const auto& register_ : scene.canvas().children()) {
    for (const auto& copy : register_->children()) {
      if (copy->activeSelf() && copy->name() == PoolEnums::GetPoolKey(PoolId::FxTextDamage)) {
        at.push_back(copy->position());
      }
    }
  }
  return at;
}

TEST_F(BulletFlightTest, HitsOnOneEnemyInQuickSuccessionAddUpInOneNumber) {
  battle_test::Target& enemy = Enemy({0, 3, 0}, {2, 0.5f});
  // The two bullets of a row, and three more: five hits at once on one spot.
  for (int i = 0; i < 5; ++i) Fire({0, 0, 0});
  for (int i = 0; i < 60 && enemy.damages.size() < 5; ++i) Frames(1);
  ASSERT_EQ(enemy.damages.size(), 5u);
  double total = 0.0;
  for (const double damage : enemy.damages) total += damage;
  EXPECT_EQ(ShownTexts(PoolId::FxTextDamage),
            std::vector<std::string>{ApplicationManager::Instance->AppendFromUnit(total, 0)});
  // Once the number stops taking hits, the next hit starts a number of its own.
  Frames(static_cast<int>(FxTextDamage::kMergeSeconds * 60.0) + 2);
  Fire({0, 0, 0});
  for (int i = 0; i < 60 && enemy.damages.size() < 6; ++i) Frames(1);
  ASSERT_EQ(enemy.damages.size(), 6u);
  const std::vector<std::string> shown = ShownTexts(PoolId::FxTextDamage);
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      ApplicationManager::Instance->AppendFromUnit(enemy.damages[5], 0)),
            shown.end());
}

TEST_F(BulletFlightTest, NumbersOfDifferentEnemiesHitTogetherStandApart) {
  // Two enemies side by side, each hit by a bullet of the same volley: two numbers.
  battle_test::Target& left = Enemy({-0.6f, 3, 0}, {1, 0.5f});
  battle_test::Target& right = Enemy({0.6f, 3, 0}, {1, 0.5f});
  Fire({-0.6f, 0, 0});
  Fire({0.6f, 0, 0});
  for (int i = 0; i < 60 && (left.damages.empty() || right.damages.empty()); ++i) Frames(1);
  const std::vector<platform::Vec3> at = ShownAt(*scene_);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_GT(std::hypot(at[0].x - at[1].x, at[0].y - at[1].y), 10.0f);
}

}  // namespace
