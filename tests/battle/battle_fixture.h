// A shooting side without a board: a scene holding the design data (a normal bullet row of
// level 1 and a rocket row of level 20), the pools and managers the battle builder makes,
// and enemies made of a collider and a recorder of hits. Frames are one bullet tick long.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BulletsBehaviour.h"
#include "battle/BulletsManager.h"
#include "battle/IHit.h"
#include "board/GameActionManager.h"
#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/PoolManager.h"
#include "game/BattleBuilder.h"
#include "platform/camera.h"
#include "platform/frame_loop.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace battle_test {

// Records the hits it takes.
struct Target : platform::Behaviour, IHit {
  std::vector<double> damages;
  std::vector<int> units;
  void OnHit(double damage, int damageUnit) override {
    damages.push_back(damage);
    units.push_back(damageUnit);
  }
};

inline BulletsData BulletRow(PoolEnums::PoolId id, int level, float speed) {
  BulletsData row;
  row.BulletId = id;
  row.Level = level;
  row.Damage = 10;
  row.DamageUnit = 0;
  row.SpeedMoving = speed;
  row.CritChange = 0;
  row.CritAmount = 2;
  row.DamageMissRange = 0.2f;
  row.DamageCoefficient = 1.1f;
  return row;
}

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr float kTick = BulletsManager::kTickSeconds;
  static constexpr int kRocketLevel = BattleBuilder::kFirstRocketLevel;

  void SetUp() override {
    platform::FrameLoop::Reset();
    platform::Random::Seed(7);
    tables_.BulletsData.BulletsProperties = {
        BulletRow(PoolEnums::PoolId::Bullet_1, 1, 10),
        BulletRow(PoolEnums::PoolId::Bullet_20, kRocketLevel, 10)};
    scene_ = std::make_unique<platform::Scene>("battle");
    platform::Node& world = scene_->world();
    auto& camera = world.AddChild("Main Camera").Add<platform::Camera>();
    camera.orthographicSize = 10.8f;
    platform::Camera::SetMain(&camera);
    data_ = &world.AddChild("GameData").Add<GameData>(tables_);
    world.AddChild("PoolManager").Add<PoolManager>();
    world.AddChild("ApplicationManager").Add<ApplicationManager>();
    world.AddChild("GameActionManager").Add<GameActionManager>();
    BattleBuilder::Build(*scene_, *data_);
    Frames(1);  // the pool registers start
  }

  void TearDown() override {
    scene_.reset();
    platform::FrameLoop::Reset();
    Contains::Reset();
    GameCommonVariable::Reset();
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) platform::FrameLoop::Step(kTick);
  }

  // An enemy: a box of `size` at `at` tagged `tag`, recording the hits it takes.
  Target& Enemy(platform::Vec3 at, platform::Vec2 size = {1, 1}, const char* tag = "Enemy") {
    platform::Node& node = scene_->world().AddChild("enemy");
    node.SetTag(tag);
    node.SetPosition(at);
    node.Add<platform::BoxCollider2D>().size = size;
    return node.Add<Target>();
  }

  // Fires one bullet of car level `level` and returns it.
  BulletsBehaviour& Fire(platform::Vec3 from, float angle = 0.0f, int level = 1, int upgrades = 0) {
    GameActionManager::Instance->InstanceBullets(level, upgrades, from, "Enemy",
                                                 {0.0f, 0.0f, angle});
    return *Flying().back();
  }

  static std::vector<BulletsBehaviour*> Flying() {
    std::vector<BulletsBehaviour*> bullets;
    for (IBullets* bullet : BulletsManager::Instance->iBullets) {
      bullets.push_back(dynamic_cast<BulletsBehaviour*>(bullet));
    }
    return bullets;
  }

  // The texts of the damage numbers on show, from pool `poolId`.
  std::vector<std::string> ShownTexts(PoolEnums::PoolId poolId) const {
    std::vector<std::string> texts;
    for (const auto& register_ : scene_->canvas().children()) {
      for (const auto& copy : register_->children()) {
        if (copy->activeSelf() && copy->name() == PoolEnums::GetPoolKey(poolId)) {
          texts.push_back(copy->Get<platform::Text>()->text);
        }
      }
    }
    return texts;
  }

  // Active copies of pool `poolId` in the world.
  int ShownEffects(PoolEnums::PoolId poolId) const {
    int shown = 0;
    for (const auto& register_ : scene_->world().children()) {
      for (const auto& copy : register_->children()) {
        if (copy->activeSelf() && copy->name() == PoolEnums::GetPoolKey(poolId)) ++shown;
      }
    }
    return shown;
  }

  GameTables tables_;
  std::unique_ptr<platform::Scene> scene_;
  GameData* data_ = nullptr;
};

}  // namespace battle_test
