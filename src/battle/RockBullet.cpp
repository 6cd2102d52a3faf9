// Explosion of a rocket.
#include "battle/RockBullet.h"

#include <algorithm>

#include "battle/BulletDamage.h"
#include "battle/IHit.h"
#include "board/GameActionManager.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"

namespace {
// The explosion's finds and the enemies already hit by it; kept between explosions so that
// an explosion allocates nothing.
std::vector<platform::Collider2D*>& Found() {
  // The lambda runs once, on the first call. The 64 slots are room, not a limit: a larger find
  // grows the list, and it keeps that capacity.
  static std::vector<platform::Collider2D*> found = [] {
    std::vector<platform::Collider2D*> v;
    v.reserve(64);
    return v;
  }();
  return found;
}
std::vector<IHit*>& AlreadyHit() {
  static std::vector<IHit*> hit = [] {
    std::vector<IHit*> v;
    v.reserve(64);
    return v;
  }();
  return hit;
}
}  // namespace

void RockBullet::GetRealDamage(double& value, int& unit) const {
  BulletDamage::ApplyMiss(value, unit,
                          platform::Random::Range(0.0f, BulletsProperty.DamageMissRange));
}

void RockBullet::OnHit(platform::Vec3 hit_position) {
  // Both lists are shared by all rockets, so one explosion must finish with them before another
  // begins.
  std::vector<platform::Collider2D*>& found = Found();
  std::vector<IHit*>& hitOnce = AlreadyHit();
  platform::Physics2D::OverlapCircle(hit_position.XY(), size_explode, found, enemy_tag);
  // Rolled once per explosion, miss included, so the hit is critical for all its enemies or for
  // none.
  const BulletDamage hit =
      BulletDamage::Compute(BulletsProperty, level_weapon, 1.0, platform::Random::Value());
  damage = hit.damage;
  damage_unit = hit.unit;
  IsCritDamage = hit.critical;
  GetRealDamage(damage, damage_unit);
  // Entries left from the last explosion would shield those enemies from this one.
  hitOnce.clear();
  for (platform::Collider2D* collider : found) {
    IHit* enemy = HitOf(*collider);
    // An enemy with several colliders in the circle still takes one hit.
    if (!enemy || std::find(hitOnce.begin(), hitOnce.end(), enemy) != hitOnce.end()) continue;
    hitOnce.push_back(enemy);
    // Read before the hit, so the text appears where the enemy stood even if the hit moves or
    // removes it.
    const platform::Vec3 at = collider->node().position();
    enemy->OnHit(damage, damage_unit);
    ShowDamageText(at, enemy);
  }
  if (GameActionManager* effects = GameActionManager::Instance) {
    effects->InstanceFxExplodeRocket(hit_position);
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxRocketExplode, 0.8f);
}
