// Spawning of the enemy manager: a random variant of the sub-wave's kind from its pool, the
// boss after a delay, and the spawn points.
#include <cmath>
#include <vector>

#include "battle/EnemyBehaviour.h"
#include "battle/EnemyManager.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "platform/random.h"
#include "ui/UIGameManager.h"

namespace {

using EnemyId = EnemyEnums::EnemyId;

// A uniformly chosen variant of a kind with `count` variants.
template <class VariantId>
VariantId RandomVariant(int count) {
  return static_cast<VariantId>(platform::Random::Range(0, count));
}

// First battle levels whose spawn points keep apart.
constexpr int kSpacedSpawnLevels = 4;

}  // namespace

void EnemyManager::InstanceEnemy(EnemyEnums::EnemyId enemyId) {
  bool spawned = true;
  if (enemyId == EnemyId::Boss) {
    // Each request brings its own boss: a sub-wave of several bosses needs every one of
    // them killed. Finished waits are dropped so that the list stays short.
    std::erase_if(instanceBosses_, [](platform::RoutineHandle handle) {
      return !platform::Routines::IsRunning(handle);
    });
    instanceBosses_.push_back(StartCoroutine(Enumerator_InstanceBoss()));
  } else {
    // The variant is drawn before the spawn point, in statements of their own: the order in
    // which a call's arguments are evaluated differs between compilers, and so would the
    // random draws of a seeded run.
    PoolEnums::PoolId pool;
    switch (enemyId) {
      case EnemyId::Rock:
        pool = EnemyEnums::GetPoolId(
            RandomVariant<EnemyEnums::RockEnemyId>(EnemyEnums::RockEnemySize));
        break;
      case EnemyId::Trap:
        pool = EnemyEnums::GetPoolId(
            RandomVariant<EnemyEnums::TrapEnemyId>(EnemyEnums::TrapEnemySize));
        break;
      default:
        pool = EnemyEnums::GetPoolId(
            RandomVariant<EnemyEnums::VirusEnemyId>(EnemyEnums::VirusEnemySize));
        break;
    }
    const platform::Vec3 position = GetRandomPosition();
    spawned = SpawnFromPool(pool, position);
  }
  CountSpawnRequest();
  // Counted after the request, so that a wave level this clears starts with clean counts.
  if (!spawned) CountDestroyed();
}

bool EnemyManager::SpawnFromPool(PoolEnums::PoolId poolID, platform::Vec3 position) {
  platform::Node* node = PoolExtension::GetPool(poolID, false);
  current_size_enemy_instanced_during_waves += 1;
  EnemyBehaviour* enemy = node ? node->Get<EnemyBehaviour>() : nullptr;
  if (!enemy) {
    // An empty pool never blocks a wave: the missing enemy counts as spawned and destroyed.
    if (node) PoolExtension::SetPool(poolID, *node);
    return false;
  }
  enemy->Init(position, enemy_speed);
  Register(enemy);
  node->SetActive(true);
  return true;
}

void EnemyManager::CountSpawnRequest() {
  current_number_enemy_instance_in_a_wave += 1;
  if (current_number_enemy_instance_in_a_wave < MaxSizeEnemy) return;
  current_wave_index += 1;
  if (current_wave_data && !current_wave_data->IsLastWave(current_wave_index)) {
    RefreshLevelRound();
  }
}

platform::Routine EnemyManager::Enumerator_InstanceBoss() {
  co_await platform::WaitForSeconds{kBossSpawnDelay};
  const PoolEnums::PoolId poolID =
      platform::Random::Range(0, 3) == 1 ? PoolEnums::PoolId::Boss_2 : PoolEnums::PoolId::Boss_1;
  if (SpawnFromPool(poolID, GetVisiblePosition())) {
    if (UIGameManager* hud = UIGameManager::Instance) hud->SetLevelProgressVisible(true);
  } else {
    CountDestroyed();
  }
}

float EnemyManager::GetLimitXLeftInstanceEnemy() const {
  return default_position_instance_enemy.x - max_range_x_instance_enemy_position * 0.5f;
}

float EnemyManager::GetLimitYRightInstanceEnemy() const {
  return default_position_instance_enemy.x + max_range_x_instance_enemy_position * 0.5f;
}

platform::Vec3 EnemyManager::GetMiddlePositionScreenEnemy() const {
  return transform_middle_position_enemy ? transform_middle_position_enemy->position()
                                         : default_position_instance_enemy;
}

float EnemyManager::DrawSpawnX(float width) const {
  const float half = width * 0.5f;
  return default_position_instance_enemy.x + platform::Random::Range(-half, half);
}

float EnemyManager::DrawSpawnY() const {
  const float half = max_range_y_instance_enemy_position * 0.5f;
  return default_position_instance_enemy.y + platform::Random::Range(-half, half);
}

platform::Vec3 EnemyManager::GetRandomPosition() {
  float x = DrawSpawnX(max_range_x_instance_enemy_position);
  if (PlayerData::LevelRound < kSpacedSpawnLevels) {
    // A narrow spawn area may have no point far enough away: the redraws are bounded.
    for (int redraw = 0; redraw < kMaxSpawnRedraws && std::abs(Fix_x - x) <= kMinSpawnDistance;
         ++redraw) {
      x = DrawSpawnX(max_range_x_instance_enemy_position);
    }
  }
  Fix_x = x;
  position_instance_enemy = {x, DrawSpawnY(), 0.0f};
  return position_instance_enemy;
}

platform::Vec3 EnemyManager::GetVisiblePosition() {
  const float x =
      DrawSpawnX(max_range_x_instance_enemy_position - range_x_position_change_direction);
  position_instance_enemy = {x, DrawSpawnY(), 0.0f};
  return position_instance_enemy;
}
