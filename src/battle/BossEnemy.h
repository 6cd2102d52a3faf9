// The boss: it zigzags down towards the cars, lunges at the shooting line, climbs back to the
// height of the boss bar and comes down again; its hits move the boss bar and its coins fly
// to the counter.
#pragma once

#include "battle/EnemyBehaviour.h"
#include "core/EnemyEnums.h"
#include "platform/math.h"
#include "platform/routine.h"

class BossEnemy : public EnemyBehaviour {
 public:
  // The boss heads for a new point once this close to its target.
  static constexpr float kTargetReached = 0.1f;
  // It turns (down to lunge, up to climb) within this height of the line it heads for.
  static constexpr float kTurnHeight = 1.5f;
  static constexpr float kLungeSeconds = 0.6f;
  static constexpr float kRecoilSeconds = 1.1f;
  static constexpr float kRecoilHeight = 2.0f;
  static constexpr float kBreakSeconds = 0.2f;

  EnemyEnums::BossEnemyId _BossEnemyId = EnemyEnums::BossEnemyId::Boss_1;
  platform::Vec3 middle_position;
  platform::Vec3 target_position;
  double initialHp = 0.0;
  int initialHP_unit = 0;
  bool isInit = false;
  // Heading down for the cars (true) or up for the boss bar.
  bool MoveToCar = true;
  bool isAttack = false;
  float target_position_y = 0.0f;

  void Init(platform::Vec3 position_start, float speed) override;
  void OnHit(double damage, int damageUnit) override;
  void OnBreak() override;

  // A point of the spawn area's width, 3 to 5 units below the current target while heading
  // for the cars, above it otherwise.
  platform::Vec3 GetRandomMiddlePosition_x() const;

 protected:
  void Move() override;
  bool IsBodyFollowing() const override { return !isAttack; }

 private:
  void Attack();
  platform::Routine Enumerator_Break();
  // The heights the boss turns at: the shooting line and the boss bar.
  static float ShootingLineY();
  float BossBarY() const;
};
