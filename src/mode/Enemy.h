// An enemy of the shooting mode: it flies down (DirectMoving), fires at most one shot after
// a random delay, loses whole health points to hits and destroys the car it touches.
#pragma once

#include "core/PoolEnums.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/physics.h"

class Enemy : public platform::Behaviour {
 public:
  // How long the hit flash shows.
  static constexpr float kHitFlashSeconds = 0.08f;

  int health = 1;
  // The template of its shot; None: it has none and is worth 1 damage on contact.
  PoolEnums::PoolId Projectile = PoolEnums::PoolId::None;
  PoolEnums::PoolId destructionVFX = PoolEnums::PoolId::None;
  // A child shown briefly on every hit that does not destroy it.
  platform::Node* hitEffect = nullptr;
  // Percent, 0 to 100.
  int shotChance = 0;
  float shotTimeMin = 0.0f;
  float shotTimeMax = 0.0f;
  // What its shot takes off the car.
  double shotDamage = 1.0;
  float shotSpeed = 0.0f;
  int score = 0;
  int kind = 0;
  // Its own pool, and the height below which it has left the field.
  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
  float bottomY = -100.0f;

  // Taken from the pool: schedules its one shot; health and speed come with the call.
  void Spawn(platform::Vec3 position, int startHealth, float speed);

  void Update() override;

  // Takes `damage` (a big amount) truncated to whole points off `health` and returns the
  // points taken; at 0 or below the enemy breaks and goes back to its pool.
  int GetDamage(double damage, int unit);
  bool isAlive() const { return alive_; }

  // Called by the node's collider when it starts to touch `other`.
  void OnTriggerEnter(platform::Collider2D& other);

  // Whole health points of a big amount, saturated at the largest int.
  static int WholePoints(double damage, int unit);

 private:
  void Shoot();
  // Leaves the field: killed (scores) or escaped below.
  void Leave(bool killed);

  bool alive_ = false;
  bool shotPending_ = false;
  double shotAt_ = 0.0;
  double flashUntil_ = 0.0;
};
