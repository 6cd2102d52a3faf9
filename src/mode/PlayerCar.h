// The one car of the shooting mode: it arms its gun at start and is destroyed by the first
// thing that hurts it, which ends the round.
#pragma once

#include "core/PoolEnums.h"
#include "core/Singleton.h"

class PlayerCarShooting;

class PlayerCar : public Singleton<PlayerCar> {
 public:
  PlayerCarShooting* shooting = nullptr;
  // The car level whose weapon row the gun takes.
  int weaponLevel = 1;
  PoolEnums::PoolId destructionFX = PoolEnums::PoolId::None;

  void Start() override;
  // Any damage destroys the car: the effect plays where it stood and the round ends.
  void GetDamage(double damage, int unit);
};
