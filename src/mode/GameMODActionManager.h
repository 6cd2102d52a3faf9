// The shooting mode's spawner: its bullets, muzzle flashes, hit and break effects and damage
// numbers, all taken from the object pool (an empty pool skips the object).
#pragma once

#include <string>
#include <string_view>

#include "core/PoolEnums.h"
#include "core/Singleton.h"
#include "platform/math.h"

class GameMODActionManager : public Singleton<GameMODActionManager> {
 public:
  // World units per second of the car's bullets.
  float bulletSpeed = 10.0f;

  // A bullet of the bullet row of `level` at `position_start`, turned by `angle` (Euler
  // degrees, z used); it hits objects tagged `tag_enemy`.
  void InstanceBullets(int level, int level_weapon, platform::Vec3 position_start,
                       std::string_view tag_enemy, platform::Vec3 angle);
  void InstanceMuzzle(platform::Vec3 position, platform::Vec3 localEulerAngles);
  // The number of health points a hit took, normal or critical.
  void InstanceFxTextDamage(platform::Vec3 position, int points, bool critical);
  void InstanceFxHitDamage(platform::Vec3 position);
  // An effect that returns itself to its pool, at a world point.
  void Place(PoolEnums::PoolId poolID, platform::Vec3 position);

 private:
  // Reused for every damage number, so that showing one allocates nothing once warm.
  std::string text_;
};
