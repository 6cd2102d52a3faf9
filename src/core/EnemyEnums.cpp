// Variant-to-pool tables of the enemy kinds.
#include "core/EnemyEnums.h"

namespace {

using PoolId = PoolEnums::PoolId;

// The id of `first` + `offset`, for pools numbered one after another.
PoolId After(PoolId first, int offset) {
  return static_cast<PoolId>(static_cast<int>(first) + offset);
}

bool InRange(int index, int size) { return index >= 0 && index < size; }

}  // namespace

PoolEnums::PoolId EnemyEnums::GetPoolId(VirusEnemyId id) {
  const int index = static_cast<int>(id);
  return InRange(index, VirusEnemySize) ? After(PoolId::Enemy_1, index) : PoolId::Enemy;
}

PoolEnums::PoolId EnemyEnums::GetPoolId(RockEnemyId id) {
  const int index = static_cast<int>(id);
  return InRange(index, RockEnemySize) ? After(PoolId::Rock_Enemy_1, index) : PoolId::Enemy;
}

PoolEnums::PoolId EnemyEnums::GetPoolId(BossEnemyId id) {
  return id == BossEnemyId::Boss_2 ? PoolId::Boss_2 : PoolId::Boss_1;
}

PoolEnums::PoolId EnemyEnums::GetPoolId(TrapEnemyId id) {
  const int index = static_cast<int>(id);
  // Pool 114 between the tenth and the eleventh trap holds an effect, not a trap.
  if (InRange(index, 10)) return After(PoolId::TrapEnemy_1, index);
  if (InRange(index, TrapEnemySize)) return After(PoolId::TrapEnemy_11, index - 10);
  return PoolId::TrapEnemy_1;
}
