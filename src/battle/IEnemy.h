// What the enemy manager asks of every live enemy: a simulation step each frame, a placement
// step after it, its kind, and leaving the field at once.
#pragma once

#include "core/EnemyEnums.h"

class IEnemy {
 public:
  virtual ~IEnemy() = default;

  virtual void IUpdate() = 0;
  virtual void IRenderer() = 0;
  virtual EnemyEnums::EnemyId GetEnemyId() const = 0;
  // Back to its pool without counting as killed.
  virtual void Remove() = 0;

 protected:
  IEnemy() = default;
  IEnemy(const IEnemy&) = default;
  IEnemy& operator=(const IEnemy&) = default;
};
