// Flight, shot and damage of the shooting mode's enemies.
#include "mode/Enemy.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/PoolExtension.h"
#include "mode/DirectMoving.h"
#include "mode/GameMODActionManager.h"
#include "mode/ModeTags.h"
#include "mode/PlayerCar.h"
#include "mode/Projectile.h"
#include "mode/ShootingRound.h"
#include "platform/random.h"
#include "platform/time.h"
#include "ui/AudioEnums.h"

namespace {

// Pointing down: a shot or an enemy flies along its up axis.
constexpr float kDownDegrees = 180.0f;

}  // namespace

int Enemy::WholePoints(double damage, int unit) {
  if (!(damage > 0.0) || unit < 0) return 0;
  const double points = std::trunc(damage * std::pow(1000.0, unit));
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  return points >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(points);
}

void Enemy::Spawn(platform::Vec3 position, int startHealth, float speed) {
  node().SetPosition(position);
  node().SetLocalRotation(kDownDegrees);
  if (auto* moving = node().Get<DirectMoving>()) moving->speed = speed;
  health = startHealth;
  alive_ = true;
  flashUntil_ = 0.0;
  if (hitEffect) hitEffect->SetActive(false);
  shotPending_ = true;
  shotAt_ = platform::Time::time() + platform::Random::Range(shotTimeMin, shotTimeMax);
}

void Enemy::Update() {
  if (!alive_) return;
  const double now = platform::Time::time();
  if (hitEffect && hitEffect->activeSelf() && now >= flashUntil_) hitEffect->SetActive(false);
  if (shotPending_ && now >= shotAt_) {
    shotPending_ = false;
    // One draw decides the one shot: 0 never fires, 100 always does.
    if (platform::Random::Range(0, 100) < shotChance) Shoot();
  }
  if (node().position().y < bottomY) Leave(false);
}

void Enemy::Shoot() {
  if (Projectile == PoolEnums::PoolId::None) return;
  platform::Node* object = PoolExtension::GetPool(Projectile, false);
  if (!object) return;
  auto* shot = object->Get<::Projectile>();
  auto* moving = object->Get<DirectMoving>();
  if (!shot || !moving) {
    PoolExtension::SetPool(Projectile, *object);
    return;
  }
  shot->poolID = Projectile;
  shot->InitEnemy(shotDamage);
  moving->speed = shotSpeed;
  // Aimed at where the car is now: a car that stands still is hit, one that moves is not.
  const platform::Vec3 from = node().position();
  float angle = kDownDegrees;
  if (const PlayerCar* car = PlayerCar::Instance) {
    const platform::Vec3 to = car->node().position() - from;
    if (to.x != 0.0f || to.y != 0.0f) {
      angle = std::atan2(-to.x, to.y) * 180.0f / std::numbers::pi_v<float>;
    }
  }
  object->SetPosition(from);
  object->SetLocalRotation(angle);
  object->SetActive(true);
  if (GameMODActionManager* actions = GameMODActionManager::Instance) {
    actions->InstanceMuzzle(from, {0.0f, 0.0f, angle});
  }
}

int Enemy::GetDamage(double damage, int unit) {
  if (!alive_) return 0;
  const int points = WholePoints(damage, unit);
  // Saturating: health never wraps below the int range.
  health = points >= health ? 0 : health - points;
  if (health <= 0) {
    if (GameMODActionManager* actions = GameMODActionManager::Instance) {
      actions->Place(destructionVFX, node().position());
    }
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxVirusEnemyExplode, -1.0f);
    Leave(true);
  } else if (hitEffect) {
    hitEffect->SetActive(true);
    flashUntil_ = platform::Time::time() + kHitFlashSeconds;
  }
  return points;
}

void Enemy::OnTriggerEnter(platform::Collider2D& other) {
  if (!alive_ || other.node().tag() != ModeTags::Player) return;
  // Its shot's worth, or 1 without one: either way the car does not survive it.
  const double worth = Projectile == PoolEnums::PoolId::None ? 1.0 : shotDamage;
  if (PlayerCar* car = PlayerCar::Instance) car->GetDamage(worth, 0);
}

void Enemy::Leave(bool killed) {
  alive_ = false;
  if (ShootingRound* round = ShootingRound::Instance) round->OnEnemyLeft(*this, killed);
  PoolExtension::SetPool(poolID, node());
}
