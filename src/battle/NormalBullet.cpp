// Damage, text and flash of a normal hit.
#include "battle/NormalBullet.h"

#include "battle/BulletDamage.h"
#include "battle/IHit.h"
#include "board/GameActionManager.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"

// Takes one damage roll from the bullet's row and weapon level, stores it in the bullet's fields,
// then hands it to the enemy the cast found and plays the text, flash and sound.
void NormalBullet::OnHit(platform::Vec3 hit_position) {
  const BulletDamage hit = BulletDamage::Compute(
      BulletsProperty, level_weapon, BulletDamage::kNormalFactor, platform::Random::Value());
  damage = hit.damage;
  damage_unit = hit.unit;
  IsCritDamage = hit.critical;
  // Stays null when the cast met nothing; the flash and sound still play.
  IHit* enemy = rayCastHit2D ? HitOf(*rayCastHit2D->collider) : nullptr;
  if (enemy) enemy->OnHit(damage, damage_unit);
  ShowDamageText(hit_position, enemy);
  if (GameActionManager* effects = GameActionManager::Instance) {
    effects->InstanceFxHitDamage(hit_position);
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxHitEnemy, -1.0f);
}
