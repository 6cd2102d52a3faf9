// A rock: it falls straight (or slanting in from beside the spawn area), and one that falls
// out of the screen counts as killed without dropping coins.
#pragma once

#include "battle/EnemyBehaviour.h"
#include "core/DirectionEnums.h"
#include "core/EnemyEnums.h"

class RockEnemy : public EnemyBehaviour {
 public:
  EnemyEnums::RockEnemyId _RockEnemyId = EnemyEnums::RockEnemyId::Rock_1;
  DirectionEnums::DirectionId DirectionId = DirectionEnums::DirectionId::None;

  void Init(platform::Vec3 position_start, float speed) override;
  void OnBreak() override;

 protected:
  void Move() override;
  void OnOutSiteDown() override { AlterDestroy(); }
};
