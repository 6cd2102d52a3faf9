// A volley: the fan angles, one fan and one muzzle flash per gun point, the recoil signal,
// and the pools running dry.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/WeaponBehaviour.h"
#include "battle_fixture.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"

namespace {

using battle_test::BattleFixture;
using PoolId = PoolEnums::PoolId;

TEST(FanAngle, TheFanIsCentredOnTheGunPoint) {
  struct Case {
    float base;
    float step;
    int count;
    std::vector<float> angles;
  };
  const Case cases[] = {
      {0, 10, 1, {0}},          {30, 14, 1, {30}},   {0, 10, 3, {-10, 0, 10}},
      {30, 5, 3, {25, 30, 35}}, {0, 10, 2, {-5, 5}}, {-90, 6, 4, {-99, -93, -87, -81}},
  };
  for (const Case& c : cases) {
    for (int b = 0; b < c.count; ++b) {
      // The expected angles follow base + step * (b - (count - 1) / 2): for base -90, step 6 and 4
      // bullets, b = 0 gives -90 - 9 = -99 and b = 3 gives -81. An even count puts no bullet on
      // the base angle itself.
      EXPECT_FLOAT_EQ(WeaponBehaviour::FanAngle(c.base, c.step, c.count, b), c.angles[b])
          << "base " << c.base << " step " << c.step << " of " << c.count << ", bullet " << b;
    }
  }
}

class VolleyTest : public BattleFixture {
 protected:
  // A car with gun points turned by `angles`, firing `bullets` a point.
  WeaponBehaviour& Gun(std::vector<float> angles, int bullets, int level = 1) {
    platform::Node& car = scene_->world().AddChild("car");
    car.SetPosition({1, -4, 0});
    auto& gun = car.Add<WeaponBehaviour>();
    for (std::size_t i = 0; i < angles.size(); ++i) {
      platform::Node& point = car.AddChild("gun");
      // Points stand one unit apart and 0.8 above the car, so with the car at (1, -4) the first
      // two fire from (1, -3.2) and (2, -3.2).
      point.SetLocalPosition({static_cast<float>(i), 0.8f, 0});
      point.SetLocalRotation(angles[i]);
      gun.transform_holder.push_back(&point);
    }
    gun.Init({level, 0.5f, bullets}, "Enemy");
    gun.OnShooter = [this] { ++volleys_; };
    return gun;
  }

  static std::vector<float> Angles() {
    std::vector<float> angles;
    for (BulletsBehaviour* bullet : Flying()) angles.push_back(bullet->rotation);
    return angles;
  }

  int volleys_ = 0;
};

TEST_F(VolleyTest, EachGunPointFiresAFanAndAFlash) {
  WeaponBehaviour& gun = Gun({0, 20}, 3);
  gun.RefreshLevelUpdated(4);
  gun.Fire();
  EXPECT_EQ(volleys_, 1);
  const std::vector<float> angles = Angles();
  ASSERT_EQ(angles.size(), 6u);
  for (int point = 0; point < 2; ++point) {
    const float base = point * 20.0f;
    // Relies on Flying listing the bullets gun point by gun point: angles 0 to 2 are the first
    // fan, 3 to 5 the second. The step is not known beforehand, so it is read from the first gap
    // and held against the gun's limits.
    const float* fan = &angles[static_cast<std::size_t>(point) * 3];
    const float step = fan[1] - fan[0];
    EXPECT_FLOAT_EQ(fan[1], base) << "centred on the gun point";
    EXPECT_NEAR(fan[2] - fan[1], step, 1e-4f);
    EXPECT_GE(step, gun.min_angle_each_bullet);
    EXPECT_LE(step, gun.max_angle_each_bullet);
  }
  const std::vector<BulletsBehaviour*> bullets = Flying();
  EXPECT_NEAR(Distance(bullets[0]->position, {1, -3.2f, 0}), 0.0f, 1e-5f);
  EXPECT_NEAR(Distance(bullets[3]->position, {2, -3.2f, 0}), 0.0f, 1e-5f);
  EXPECT_EQ(bullets[0]->level_weapon, 4);
  EXPECT_EQ(bullets[0]->enemy_tag, "Enemy");
  EXPECT_EQ(ShownEffects(PoolId::Muzzle), 2);
  Frames(10);
  EXPECT_EQ(ShownEffects(PoolId::Muzzle), 0) << "flashes go back by themselves";
}

TEST_F(VolleyTest, ASingleBulletLeavesAlongTheGunPoint) {
  // Each pass adds another car, so five bullets fly at the end. The angle must be exactly -12 each
  // time, since a fan of one has no step to show.
  for (int i = 0; i < 5; ++i) Gun({-12}, 1).Fire();
  EXPECT_EQ(Angles(), std::vector<float>(5, -12.0f));
}

TEST_F(VolleyTest, AnEmptyPoolSkipsBulletsAndFlashesButNotTheVolley) {
  PoolManager::Instance->RemovePoolKeys(PoolId::Bullet_1, true);
  PoolManager::Instance->RemovePoolKeys(PoolId::Muzzle, true);
  // No register may create more either.
  for (PoolRegister* reg : PoolManager::Instance->poolRegister) {
    for (PoolData& row : reg->poolData) row.IsExpand = false;
  }
  Gun({0}, 2).Fire();
  // The signal comes once per Fire, even though nothing left the gun.
  EXPECT_EQ(volleys_, 1);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(ShownEffects(PoolId::Muzzle), 0);
}

}  // namespace
