// Hits of the shooting mode's shots.
#include "mode/Projectile.h"

#include <cmath>

#include "battle/BulletDamage.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/PoolExtension.h"
#include "mode/Enemy.h"
#include "mode/GameMODActionManager.h"
#include "mode/ModeTags.h"
#include "mode/PlayerCar.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"

// Holds what a shot needs from firing to impact. InitPlayer or InitEnemy overwrites what the
// pooled object kept from its last use, and `enemyBullet` then decides in OnTriggerEnter whom the
// shot can hurt. An enemy's shot passes its `damage` to the car, while a car's shot goes through
// HitEnemy, which rolls the damage anew from the stored row on each hit.
void Projectile::InitPlayer(const BulletsData& row, int upgrades) {
  BulletsProperty = row;
  level_weapon = upgrades;
  enemyBullet = false;
  IsCritDamage = false;
  damage = row.Damage;
  damageUnit = row.DamageUnit;
}

void Projectile::InitEnemy(double shotDamage) {
  enemyBullet = true;
  IsCritDamage = false;
  damage = shotDamage;
  damageUnit = 0;
}

// Both random draws come in as arguments, so the same inputs and bonuses give the same hit.
Projectile::Hit Projectile::HitDamage(const BulletsData& row, int upgrades, float critDraw,
                                      float missDraw) {
  Hit hit;
  hit.unit = row.DamageUnit;
  const double a = static_cast<double>(row.Damage) *
                   std::pow(static_cast<double>(row.DamageCoefficient), upgrades);
  // With Damage 10, coefficient 2 and one upgrade, `a` is 20; MultiDamage 0 and an equipment share
  // of 0.5 then give 20 + (20 + 10) = 50. With no bonus at all the result is still twice `a`.
  double value = a * (static_cast<double>(Contains::MultiDamage) + 1.0) +
                 (a + a * Contains::EquipmentPercentIncreaseDamage);
  const double chance = BulletDamage::CritChance(row);
  // A draw of exactly 1 would escape a chance of 1, which must make every hit critical.
  hit.critical = chance >= 1.0 || critDraw < chance;
  if (hit.critical) {
    const double amount = row.CritAmount;
    // CritAmount is a multiplier that equipment raises by a share of itself: amount 2 with a share
    // of 0.5 makes 3, turning 50 into 150.
    value *= amount + amount * Contains::EquipmentPercentIncreaseCritAmount;
  }
  Helper::FixUnit(value, hit.unit);
  BulletDamage::ApplyMiss(value, hit.unit, missDraw);
  Helper::FixNumber(value, hit.unit);
  hit.damage = value;
  return hit;
}

void Projectile::OnTriggerEnter(platform::Collider2D& other) {
  const std::string& tag = other.node().tag();
  if (enemyBullet) {
    // Anything but the car is ignored, so an enemy's shot flies on through other enemies and
    // shots.
    if (tag != ModeTags::Player) return;
    if (PlayerCar* car = PlayerCar::Instance) car->GetDamage(damage, damageUnit);
    if (destroyedByCollision) ReturnToPool();
    return;
  }
  if (tag == ModeTags::Enemy) HitEnemy(other);
}

void Projectile::HitEnemy(platform::Collider2D& other) {
  Enemy* enemy = other.node().Get<Enemy>();
  // A shot that meets an enemy no longer alive is not used up: it shows no number, plays no sound
  // and stays in flight.
  if (!enemy || !enemy->isAlive()) return;
  const float critDraw = platform::Random::Value();
  const float missDraw = platform::Random::Range(0.0f, BulletsProperty.DamageMissRange);
  const Hit hit = HitDamage(BulletsProperty, level_weapon, critDraw, missDraw);
  IsCritDamage = hit.critical;
  // Read before the hit is dealt; the return to the pool comes last, once nothing here needs the
  // node any more.
  const platform::Vec3 at = node().position();
  const int lost = enemy->GetDamage(hit.damage, hit.unit);
  if (GameMODActionManager* actions = GameMODActionManager::Instance) {
    // The number shown is what the enemy lost: its health counts whole points.
    actions->InstanceFxTextDamage(at, lost, hit.critical);
    actions->InstanceFxHitDamage(at);
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxHitEnemy, -1.0f);
  if (destroyedByCollision) ReturnToPool();
}

void Projectile::ReturnToPool() { PoolExtension::SetPool(poolID, node()); }
