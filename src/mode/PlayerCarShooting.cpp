// Timing and fans of the shooting mode's gun.
#include "mode/PlayerCarShooting.h"

#include "mode/GameMODActionManager.h"
#include "platform/random.h"
#include "platform/time.h"
#include "ui/AudioEnums.h"

void PlayerCarShooting::Init(const WeaponProperty& data, std::string_view tag_enemy) {
  weaponProperty = data;
  enemy_Tag = std::string(tag_enemy);
  shootingIsActive = true;
}

void PlayerCarShooting::Update() {
  if (!shootingIsActive || !(fireRate > 0.0f)) return;
  const double now = platform::Time::time();
  if (now <= nextFire) return;
  MakeAShot();
  // Timed from when the volley was due rather than from this frame, so the rate holds over
  // a round instead of losing up to a frame on every volley; after a stall (a long frame)
  // the gun starts a fresh period instead of firing the missed volleys at once.
  const double period = 1.0 / fireRate;
  nextFire = nextFire + period > now ? nextFire + period : now + period;
}

void PlayerCarShooting::MakeAShot() {
  GameMODActionManager* actions = GameMODActionManager::Instance;
  const int count = weaponProperty.NumberBullets;
  for (platform::Node* gun : guns.transform_holder) {
    position_shooter = gun->position();
    const float step = platform::Random::Range(min_angle_each_bullet, max_angle_each_bullet);
    const float base = gun->localRotation();
    for (int b = 0; b < count; ++b) {
      const float angle =
          base + step * static_cast<float>(count - 1) * -0.5f + step * static_cast<float>(b);
      if (actions) {
        actions->InstanceBullets(weaponProperty.Level, weapon_level_updated, position_shooter,
                                 enemy_Tag, {0.0f, 0.0f, angle});
      }
    }
  }
  if (OnShooter) OnShooter();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::Shoot, -1.0f);
}
