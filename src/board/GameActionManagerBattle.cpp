// The battle's spawners: bullets, muzzle flashes, hit effects and damage numbers.
#include "battle/BulletsBehaviour.h"
#include "battle/FxTextDamage.h"
#include "board/GameActionManager.h"
#include "core/GameData.h"
#include "core/PoolExtension.h"

// Spawns the battle's pooled objects: each method asks a pool for a node, sets it up and shows it,
// and shows nothing new when no node is to be had. Bullets and muzzle flashes are switched on
// last, so they already have their place and angle when they appear. Damage numbers, normal and
// critical, meet in DisplayDamageText, which takes an object only if the hit cannot join a recent
// number on the same target. An object without the expected behaviour goes back to its pool at
// once.
void GameActionManager::InstanceBullets(int level, int level_weapon, platform::Vec3 position_start,
                                        std::string_view tag_enemy, platform::Vec3 angle) {
  const GameData* data = GameData::Instance;
  const BulletsData* row = data ? data->BulletsData.GetBullets(level) : nullptr;
  if (!row) return;
  platform::Node* object = PoolExtension::GetPool(row->BulletId, false);
  if (!object) return;
  auto* bullet = object->Get<BulletsBehaviour>();
  if (!bullet) {
    // Not a bullet: it cannot fly, so it goes straight back.
    PoolExtension::SetPool(row->BulletId, *object);
    return;
  }
  bullet->Init(position_start, angle, tag_enemy, level_weapon);
  bullet->Register();
  object->SetActive(true);
}

void GameActionManager::InstanceMuzzle(platform::Vec3 position, platform::Vec3 localEulerAngles) {
  platform::Node* flash = PoolExtension::GetPool(PoolEnums::PoolId::Muzzle, false);
  if (!flash) return;
  flash->SetPosition(position);
  // Only the z angle turns the flash; x and y are dropped.
  flash->SetLocalRotation(localEulerAngles.z);
  flash->SetActive(true);
}

void GameActionManager::InstanceFxTextDamage(platform::Vec3 position, double damage, int unit,
                                             const void* target) {
  DisplayDamageText(PoolEnums::PoolId::FxTextDamage, position, damage, unit, target);
}

void GameActionManager::InstanceFxCritTextDamage(platform::Vec3 position, double damage, int unit,
                                                 const void* target) {
  DisplayDamageText(PoolEnums::PoolId::FxTextCritDamage, position, damage, unit, target);
}

void GameActionManager::DisplayDamageText(PoolEnums::PoolId poolID, platform::Vec3 position,
                                          double damage, int unit, const void* target) {
  if (FxTextDamage::AddToRecent(poolID, target, position, damage, unit)) return;
  platform::Node* object = PoolExtension::GetPool(poolID, true);
  if (!object) return;
  if (auto* text = object->Get<FxTextDamage>()) {
    // One behaviour serves both the normal and the critical pool, so the object is told which pool
    // it came from before it shows.
    text->PoolId = poolID;
    text->Show(position, damage, unit, target);
  } else {
    PoolExtension::SetPool(poolID, *object);
  }
}

void GameActionManager::InstanceFxHitDamage(platform::Vec3 position) {
  Place(PoolEnums::PoolId::FxExplodeNormalBullet, position);
}

void GameActionManager::InstanceFxExplodeRocket(platform::Vec3 position) {
  Place(PoolEnums::PoolId::FxRocketExplode, position);
}
