// Spawning of the shooting mode's shots and effects.
#include "mode/GameMODActionManager.h"

#include <charconv>

#include "battle/FxTextDamage.h"
#include "core/GameData.h"
#include "core/PoolExtension.h"
#include "mode/DirectMoving.h"
#include "mode/ModeTags.h"
#include "mode/Projectile.h"

// Each spawn follows the same order: take a node from the pool, set it up, then let it show. Nodes
// requested with `false` are activated here as the last step, after position and rotation are set,
// so they do not appear where they were last used. A missing row or an empty pool ends the call
// quietly, and a node without the component it needs goes back to the pool it came from.
void GameMODActionManager::InstanceBullets(int level, int level_weapon,
                                           platform::Vec3 position_start,
                                           std::string_view tag_enemy, platform::Vec3 angle) {
  const GameData* data = GameData::Instance;
  const BulletsData* row = data ? data->BulletsData.GetBullets(level) : nullptr;
  if (!row) return;
  platform::Node* object = PoolExtension::GetPool(row->BulletId, false);
  if (!object) return;
  auto* shot = object->Get<Projectile>();
  auto* moving = object->Get<DirectMoving>();
  if (!shot || !moving) {
    // Not a shot of this mode: it cannot fly, so it goes straight back.
    PoolExtension::SetPool(row->BulletId, *object);
    return;
  }
  shot->poolID = row->BulletId;
  // Has to run before the flag below is set, because InitPlayer resets `enemyBullet` to false; the
  // other way round, a shot aimed at the car would act as the car's own.
  shot->InitPlayer(*row, level_weapon);
  // A shot that hits the car is an enemy's, whatever row it flies with.
  shot->enemyBullet = tag_enemy == ModeTags::Player;
  moving->speed = bulletSpeed;
  object->SetPosition(position_start);
  object->SetLocalRotation(angle.z);
  object->SetActive(true);
}

void GameMODActionManager::InstanceMuzzle(platform::Vec3 position,
                                          platform::Vec3 localEulerAngles) {
  platform::Node* flash = PoolExtension::GetPool(PoolEnums::PoolId::Muzzle, false);
  if (!flash) return;
  flash->SetPosition(position);
  flash->SetLocalRotation(localEulerAngles.z);
  flash->SetActive(true);
}

void GameMODActionManager::InstanceFxTextDamage(platform::Vec3 position, int points,
                                                bool critical) {
  const PoolEnums::PoolId poolID =
      critical ? PoolEnums::PoolId::FxTextCritDamage : PoolEnums::PoolId::FxTextDamage;
  platform::Node* object = PoolExtension::GetPool(poolID, true);
  if (!object) return;
  auto* text = object->Get<FxTextDamage>();
  if (!text) {
    PoolExtension::SetPool(poolID, *object);
    return;
  }
  // Sixteen characters hold any 32-bit int, the longest being -2147483648 with 11. `to_chars`
  // writes no terminator, so the text is cut at `end`.
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, points);
  text_.assign(digits, ec == std::errc() ? end : digits);
  text->PoolId = poolID;
  text->Init(position, text_);
}

void GameMODActionManager::InstanceFxHitDamage(platform::Vec3 position) {
  Place(PoolEnums::PoolId::FxExplodeNormalBullet, position);
}

void GameMODActionManager::Place(PoolEnums::PoolId poolID, platform::Vec3 position) {
  // None means that no effect is configured, as with the default `destructionFX` of the car.
  if (poolID == PoolEnums::PoolId::None) return;
  platform::Node* object = PoolExtension::GetPool(poolID, false);
  if (!object) return;
  object->SetPosition(position);
  object->SetActive(true);
}
