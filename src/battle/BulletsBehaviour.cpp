// Flight, hit test and return of a bullet.
#include "battle/BulletsBehaviour.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "battle/BulletsManager.h"
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/PoolExtension.h"

void BulletsBehaviour::Init(platform::Vec3 position_start, platform::Vec3 angle_start,
                            std::string_view tag_enemy, int level_weapon_upgrade) {
  position = position_start;
  rotation = angle_start.z;
  node().SetPosition(position);
  node().SetLocalRotation(rotation);
  const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
  vector_forward = {-std::sin(radians), std::cos(radians), 0.0f};
  const float speed = BulletsProperty.SpeedMoving;
  speed_moving = (speed + Contains::SpeedUpTimes * speed) * kSpeedScale;
  enemy_tag.assign(tag_enemy);
  level_weapon = level_weapon_upgrade;
  rayCastHit2D.reset();
  transform_enemy = nullptr;
  // The drawn size does not change in flight: measured once here, not on every tick.
  const platform::Rect drawn = node().worldRect();
  reach_ = std::max(drawn.size.x, drawn.size.y) * 0.5f;
  IsUpdate = true;
  ShowBoostLook();
}

void BulletsBehaviour::ShowBoostLook() {
  // The damage-up boost is what sets the damage factor, so one test serves both parts.
  const bool boosted = Contains::MultiDamage > 0.0f;
  if (SpriteRenderer) SpriteRenderer->node().SetActive(boosted);
  if (!DamageEffect) DamageEffect = node().Find("DamageEffect");
  if (DamageEffect) DamageEffect->SetActive(boosted);
}

void BulletsBehaviour::Register() {
  if (IsRegister) return;
  BulletsManager* manager = BulletsManager::Instance;
  // Without a manager the flag stays false, so a later call can still register the bullet.
  if (!manager) return;
  IsRegister = true;
  manager->Register(this);
}

void BulletsBehaviour::UnRegister() {
  if (!IsRegister) return;
  IsRegister = false;
  if (BulletsManager* manager = BulletsManager::Instance) manager->UnRegister(this);
}

void BulletsBehaviour::IUpdate() {
  if (!IsUpdate) return;
  // The box looks along the flight, one tick ahead, so a fast bullet cannot pass through;
  // it looks for enemies only, so a line or a car it crosses neither costs a test nor
  // shields an enemy behind it.
  rayCastHit2D = platform::Physics2D::BoxCast(position.XY(), box_cast_size_renderer, kCastAngle,
                                              vector_forward.XY(), speed_moving, enemy_tag);
  transform_enemy = rayCastHit2D ? &rayCastHit2D->collider->node() : nullptr;
  position = position + vector_forward * speed_moving;
  if (transform_enemy && transform_enemy->tag() == enemy_tag) {
    // Spent before the damage, so a bullet can never be paid out twice.
    IDestroy();
    OnHit(position);
  }
}

void BulletsBehaviour::IRenderer() {
  if (!IsUpdate) return;
  node().SetPosition(position);
  // A bullet flies straight: its turn is set again only when something else changed it.
  if (std::bit_cast<std::uint32_t>(node().localRotation()) != std::bit_cast<std::uint32_t>(rotation)) {
    node().SetLocalRotation(rotation);
  }
  if (position.y > kTopLimit || !IsVisible()) IDestroy();
}

bool BulletsBehaviour::IsVisible() const {
  const GameManager* board = GameManager::Instance;
  if (!board) return true;
  const float reach = reach_;
  return !board->IsOutSiteLeft(position.x + reach) && !board->IsOutSiteRight(position.x - reach) &&
         !board->IsOutSiteDown(position.y + reach) && board->IsActiveGetHit(position.y - reach);
}

void BulletsBehaviour::IDestroy() {
  // Read before the flags are cleared: a second call finds both false and does not pool the object
  // again.
  const bool flying = IsUpdate || IsRegister;
  IsUpdate = false;
  UnRegister();
  if (flying) PoolExtension::SetPool(BulletsProperty.BulletId, node());
}

void BulletsBehaviour::OnDisable() {
  IsUpdate = false;
  UnRegister();
}

void BulletsBehaviour::ShowDamageText(platform::Vec3 at, const void* target) {
  GameActionManager* effects = GameActionManager::Instance;
  if (!effects) return;
  if (IsCritDamage) {
    effects->InstanceFxCritTextDamage(at, damage, damage_unit, target);
  } else {
    effects->InstanceFxTextDamage(at, damage, damage_unit, target);
  }
}
