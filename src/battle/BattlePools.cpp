// Pool sizes from the shooting line, the weapon and bullet rows and the wave level's kinds.
#include "battle/BattlePools.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/BulletsBehaviour.h"
#include "battle/BulletsManager.h"
#include "battle/EnemyBehaviour.h"
#include "battle/EnemyManager.h"
#include "battle/FxTextDamage.h"
#include "battle/RockBullet.h"
#include "battle/WeaponBehaviour.h"
#include "board/BasePlaneComponent.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/EnemyEnums.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/PoolComponent.h"
#include "core/PoolManager.h"

namespace {

using PoolId = PoolEnums::PoolId;
using EnemyId = EnemyEnums::EnemyId;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Fanned bullets fly further than straight up before they leave the field.
constexpr double kFanReach = 1.25;
// Enemies a rocket's circle reaches at once, for its damage texts: falling enemies rarely
// crowd closer; a rarer crowd grows the text pools once, and they keep the copies.
constexpr std::size_t kEnemiesPerExplosion = 6;

// Copies for what a gun starts every `period` seconds, `burst` at a time, each staying out
// `life` seconds: the bursts of any stretch of `life`, one frame of slack included.
std::size_t Bursts(double burst, double period, double life) {
  return static_cast<std::size_t>(burst * (std::floor((life + kFrameSeconds) / period) + 1.0));
}

// An idle copy of the id to read its template from, made when all are out.
const platform::Node* Sample(PoolManager& pools, PoolId id) {
  pools.Prewarm(id, 1);
  return pools.PeekIdle(id);
}

// How long a copy of a timed effect stays out: its own return timer, else `fallback`.
double LifeOf(PoolManager& pools, PoolId id, double fallback) {
  const platform::Node* copy = Sample(pools, id);
  const PoolComponent* timer = copy ? copy->Get<PoolComponent>() : nullptr;
  return timer && timer->duration >= 0.01f ? timer->duration : fallback;
}

// The copies the shooting line keeps out at most, per bullet pool and per effect.
struct Fire {
  std::map<PoolId, std::size_t> bullets;
  std::size_t muzzles = 0;
  std::size_t hitFlashes = 0;
  std::size_t explosions = 0;
  std::size_t texts = 0;
};

Fire FireOfTheLine(GameManager& board, const GameData& data, PoolManager& pools,
                   std::size_t enemies) {
  Fire fire;
  const double speedUp = std::max(static_cast<double>(Contains::SpeedUpTimes),
                                  static_cast<double>(GameConfig::PercentDecreaseOfSpeedUp));
  const double lineY = board.GetPositionWithIndex(0, 0).y;
  const double muzzleLife = LifeOf(pools, PoolId::Muzzle, 0.1);
  const double flashLife = LifeOf(pools, PoolId::FxExplodeNormalBullet, 0.25);
  const double explosionLife = LifeOf(pools, PoolId::FxRocketExplode, 0.4);
  for (int x = 0; x < board._Column; ++x) {
    const auto* car = dynamic_cast<const BasePlaneComponent*>(board.GetNodeInGrid(x, 0));
    const WeaponBehaviour* gun = car ? car->weapon_behaviour : nullptr;
    if (!gun) continue;
    const WeaponProperty& weapon = gun->WeaponProperty;
    const BulletsData* row = data.BulletsData.GetBullets(weapon.Level);
    if (!row) continue;
    // A routine resumes at most once a frame, so no gun fires faster than that.
    const double period = std::max(weapon.FireRate * (1.0 - speedUp), kFrameSeconds);
    const double guns = static_cast<double>(gun->transform_holder.size());
    const double volley = guns * std::max(weapon.NumberBullets, 0);
    const double speed = row->SpeedMoving * (1.0 + speedUp) * BulletsBehaviour::kSpeedScale /
                         BulletsManager::kTickSeconds;
    if (speed <= 0.0 || volley <= 0.0) continue;
    const double flight = std::max((BulletsBehaviour::kTopLimit - lineY) / speed * kFanReach, 0.0);
    const std::size_t flying = Bursts(volley, period, flight);
    fire.bullets[row->BulletId] += flying;
    fire.muzzles += Bursts(guns, period, muzzleLife);
    // Hits within a stretch of `life`: at most the bullets in the air at its start and those
    // fired during it.
    auto hits = [&](double life) { return flying + Bursts(volley, period, life); };
    const platform::Node* sample = Sample(pools, row->BulletId);
    if (sample && sample->Get<RockBullet>()) {
      fire.explosions += hits(explosionLife);
      // A rocket shows a text on every enemy in its circle.
      fire.texts += hits(FxTextDamage::kDuration) * std::min(enemies, kEnemiesPerExplosion);
    } else {
      fire.hitFlashes += hits(flashLife);
      fire.texts += hits(FxTextDamage::kDuration);
    }
  }
  return fire;
}

// Every pool a sub-wave of `kind` may draw an enemy from.
template <class Each>
void ForEachVariantPool(EnemyId kind, Each each) {
  switch (kind) {
    case EnemyId::Rock:
      for (int v = 0; v < EnemyEnums::RockEnemySize; ++v)
        each(EnemyEnums::GetPoolId(static_cast<EnemyEnums::RockEnemyId>(v)));
      return;
    case EnemyId::Trap:
      for (int v = 0; v < EnemyEnums::TrapEnemySize; ++v)
        each(EnemyEnums::GetPoolId(static_cast<EnemyEnums::TrapEnemyId>(v)));
      return;
    case EnemyId::Boss:
      for (int v = 0; v < EnemyEnums::BossEnemySize; ++v)
        each(EnemyEnums::GetPoolId(static_cast<EnemyEnums::BossEnemyId>(v)));
      return;
    default:
      for (int v = 0; v < EnemyEnums::VirusEnemySize; ++v)
        each(EnemyEnums::GetPoolId(static_cast<EnemyEnums::VirusEnemyId>(v)));
      return;
  }
}

}  // namespace

std::size_t BattlePools::Prepare(int enemiesOnScreen) {
  PoolManager* pools = PoolManager::Instance;
  GameManager* board = GameManager::Instance;
  const GameData* data = GameData::Instance;
  if (!pools || !board || !data) return 0;
  const std::size_t enemies = static_cast<std::size_t>(std::max(enemiesOnScreen, 1));
  std::size_t created = 0;
  auto prewarm = [&](PoolId id, std::size_t copies) {
    const std::size_t before = pools->IdleCount(id);
    created += pools->Prewarm(id, copies) - before;
  };

  const Fire fire = FireOfTheLine(*board, *data, *pools, enemies);
  for (const auto& [id, copies] : fire.bullets) prewarm(id, copies);
  prewarm(PoolId::Muzzle, fire.muzzles);
  prewarm(PoolId::FxExplodeNormalBullet, fire.hitFlashes);
  prewarm(PoolId::FxRocketExplode, fire.explosions);
  // Either text pool may take them all: a critical hit is a draw on every hit.
  prewarm(PoolId::FxTextDamage, fire.texts);
  prewarm(PoolId::FxTextCritDamage, fire.texts);

  if (const EnemyManager* manager = EnemyManager::Instance) {
    if (const WaveEnemyData* wave = manager->current_wave_data) {
      for (const WaveProperty& sub : wave->wave_properties) {
        ForEachVariantPool(sub.EnemyId, [&](PoolId id) { prewarm(id, enemies); });
      }
    }
  }
  // Every enemy that breaks shows its break while the next ones may break too.
  prewarm(EnemyBehaviour::FxTrapEnemyExplode, 2 * enemies);
  prewarm(EnemyBehaviour::FxVirusEnemyExplode, 2 * enemies);
  return created;
}
