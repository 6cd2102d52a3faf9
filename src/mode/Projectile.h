// A shot of the shooting mode. The car's shots hurt the enemies they touch by the bullet
// row's damage rule; an enemy's shot destroys the car. Either goes back to its pool on a hit
// when `destroyedByCollision`; DirectMoving on the same node flies it.
#pragma once

#include "core/PoolEnums.h"
#include "core/tables/BulletDataGroup.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/physics.h"

class Projectile : public platform::Component {
 public:
  // The damage of one hit of a car's shot, as a big amount, before it lands.
  struct Hit {
    double damage = 0.0;
    int unit = 0;
    bool critical = false;
  };

  BulletsData BulletsProperty;
  // A big amount: what the shot takes off what it touches.
  double damage = 1.0;
  int damageUnit = 0;
  bool enemyBullet = false;
  bool destroyedByCollision = true;
  int level_weapon = 0;
  bool IsCritDamage = false;
  // The pool it goes back to.
  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;

  // A car's shot of `row`, fired by a car with `level_weapon` upgrades.
  void InitPlayer(const BulletsData& row, int level_weapon);
  // An enemy's shot worth `damage` (unit 0).
  void InitEnemy(double damage);

  // Called by the node's collider when it starts to touch `other`.
  void OnTriggerEnter(platform::Collider2D& other);

  // a = Damage × DamageCoefficient^upgrades; a × (MultiDamage + 1) + (a + a × equipment
  // share), critical when `critDraw` (in [0, 1]) falls below the chance, normalised; then
  // `missDraw` (at most the row's DamageMissRange) taken off and expanded.
  static Hit HitDamage(const BulletsData& row, int upgrades, float critDraw, float missDraw);

 private:
  void HitEnemy(platform::Collider2D& other);
  void ReturnToPool();
};
