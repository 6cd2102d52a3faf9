// The normal bullet: its hit deals twice the grown row damage to the one enemy its cast met.
#pragma once

#include "battle/BulletsBehaviour.h"

class NormalBullet : public BulletsBehaviour {
 protected:
  void OnHit(platform::Vec3 hit_position) override;
};
