// The bullet of each car level: its template, damage, speed and critical hits.
#pragma once

#include <vector>

#include "core/PoolEnums.h"

class TableReader;

struct BulletsData {
  PoolEnums::PoolId BulletId = PoolEnums::PoolId::None;
  int Level = 0;
  float Damage = 0;
  int DamageUnit = 0;
  float SpeedMoving = 0;
  // Probability of a critical hit, 0 to 1.
  float CritChange = 0;
  float CritAmount = 0;
  // Largest fraction a rocket hit loses at random.
  float DamageMissRange = 0;
  // Damage factor per upgrade of the firing car's level.
  float DamageCoefficient = 0;
};

struct BulletDataGroup {
  std::vector<BulletsData> BulletsProperties;

  // The row of the level; failing that the last row when the level is above it, else the
  // first row. Null only for a table without rows (which loading refuses).
  const BulletsData* GetBullets(int level) const;

  void Read(TableReader& reader);
};
