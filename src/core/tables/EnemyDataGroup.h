// The design row of every enemy template (each pooled enemy object carries its own row):
// kind, hit points, coin drop and speed.
#pragma once

#include <vector>

#include "core/EnemyEnums.h"
#include "core/PoolEnums.h"

class TableReader;

struct EnemyData {
  EnemyEnums::EnemyId EnemyId = EnemyEnums::EnemyId::None;
  float GoldDrop = 0;
  int GoldDropUnit = 0;
  float Hp = 0;
  int HpUnit = 0;
  // World units per second.
  float SpeedMoving = 0;
  float HpCoefficient = 0;
  float GoldCoefficient = 0;
};

struct EnemyDataGroup {
  struct EnemyTemplate {
    PoolEnums::PoolId PoolId = PoolEnums::PoolId::None;
    ::EnemyData EnemyData;
  };

  std::vector<EnemyTemplate> EnemyTemplates;

  // The row of the enemy template kept in pool `poolId`, or null. Loading makes sure that
  // every enemy template has one.
  const ::EnemyData* GetEnemyData(PoolEnums::PoolId poolId) const;

  void Read(TableReader& reader);
};
