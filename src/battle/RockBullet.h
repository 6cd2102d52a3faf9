// The rocket: its hit explodes and deals the same damage (the grown row damage less a random
// miss) to every enemy within `size_explode`.
#pragma once

#include <vector>

#include "battle/BulletsBehaviour.h"

class RockBullet : public BulletsBehaviour {
 public:
  // Radius of the explosion (template value).
  float size_explode = 1.5f;

  // Takes a random part, up to the row's miss range, off the damage and normalises it.
  void GetRealDamage(double& value, int& unit) const;

 protected:
  void OnHit(platform::Vec3 hit_position) override;
};
