// A virus: it drifts down, sideways too when it drew a side, turns at the screen edges, and
// one that falls out of the screen is spawned again.
#pragma once

#include "battle/EnemyBehaviour.h"
#include "core/DirectionEnums.h"
#include "core/EnemyEnums.h"

class VirusEnemy : public EnemyBehaviour {
 public:
  EnemyEnums::VirusEnemyId _VirusEnemyId = EnemyEnums::VirusEnemyId::Enemy_1;
  DirectionEnums::DirectionId direction_up_down = DirectionEnums::DirectionId::Down;
  DirectionEnums::DirectionId direction_left_right = DirectionEnums::DirectionId::None;

  void Init(platform::Vec3 position_start, float speed) override;
  void OnHit(double damage, int damageUnit) override;
  void OnBreak() override;

 protected:
  void Move() override;
  void OnOutSiteDown() override { AlterRefresh(); }
};
