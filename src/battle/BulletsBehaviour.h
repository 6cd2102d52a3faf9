// The base of every bullet: launched from a gun point at an angle, it flies straight on the
// bullet manager's tick, casts its box one step ahead and, on an enemy, goes back to its pool
// and lets its kind deal the damage. Leaving the view (or y above 11) also sends it back.
#pragma once

#include <optional>
#include <string>

#include "battle/IBullets.h"
#include "core/tables/BulletDataGroup.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/widgets.h"

class BulletsBehaviour : public platform::Behaviour, public IBullets {
 public:
  // Bullets above this height are spent wherever the view ends.
  static constexpr float kTopLimit = 11.0f;
  // Per-tick distance of one unit of the row's speed.
  static constexpr float kSpeedScale = 0.02f;
  // The hit-test box is turned by this much.
  static constexpr float kCastAngle = 90.0f;

  // Template values.
  platform::SpriteRenderer* sprite_renderer = nullptr;
  platform::Vec2 box_cast_size_renderer{0.3f, 0.3f};
  BulletsData BulletsProperty;
  // The boost look: a glow shown while the damage-up boost runs, and its trail.
  platform::SpriteRenderer* SpriteRenderer = nullptr;
  platform::Node* DamageEffect = nullptr;

  // Flight state.
  bool IsUpdate = false;
  bool IsRegister = false;
  platform::Vec3 position;
  // Degrees about z.
  float rotation = 0.0f;
  std::optional<platform::RaycastHit2D> rayCastHit2D;
  platform::Node* transform_enemy = nullptr;
  platform::Vec3 vector_forward;
  float speed_moving = 0.0f;
  std::string enemy_tag;
  int level_weapon = 0;
  // The current hit.
  double damage = 0.0;
  int damage_unit = 0;
  bool IsCritDamage = false;

  // Places the bullet at `position_start` turned by `angle_start` (Euler degrees; z counts)
  // and readies it to fly; the caller registers and activates it.
  void Init(platform::Vec3 position_start, platform::Vec3 angle_start, std::string_view tag_enemy,
            int level_weapon_upgrade);

  void Register() override;
  void UnRegister() override;
  void IUpdate() override;
  void IRenderer() override;
  void IDestroy() override;
  std::string_view TargetTag() const override { return enemy_tag; }

  // A bullet switched off by anything (its pool, the scene's end) leaves the manager's list.
  void OnDisable() override;

 protected:
  // The hit at `hit_position` (where the bullet stood after its last step); the kinds deal
  // the damage.
  virtual void OnHit(platform::Vec3 hit_position) { (void)hit_position; }
  // The floating text of the current hit's damage on `target` at `at`: the critical style
  // when it was.
  void ShowDamageText(platform::Vec3 at, const void* target);

 private:
  // Whether any part of the bullet is still inside the battle area's view.
  bool IsVisible() const;
  void ShowBoostLook();

  // Half the larger side of the drawn bullet, in world units.
  float reach_ = 0.0f;
};
