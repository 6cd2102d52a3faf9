// A trap: it falls straight with hit points of the full battle level, and one that falls out
// of the screen is spawned again.
#pragma once

#include "battle/EnemyBehaviour.h"
#include "core/EnemyEnums.h"

class TrapEnemy : public EnemyBehaviour {
 public:
  EnemyEnums::TrapEnemyId _TrapEnemyId = EnemyEnums::TrapEnemyId::Trap_1;

  void Init(platform::Vec3 position_start, float speed) override;
  void OnHit(double damage, int damageUnit) override;
  void OnBreak() override;

 protected:
  void Move() override { position.y -= speed_moving; }
  void OnOutSiteDown() override { AlterRefresh(); }
};
