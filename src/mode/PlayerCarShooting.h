// The gun of the shooting mode's car: `fireRate` volleys a second while shooting is on, each
// a fan of bullets from every gun point.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/tables/WeaponData.h"
#include "platform/math.h"

class PlayerCarShooting : public Singleton<PlayerCarShooting> {
 public:
  struct Guns {
    // The gun points: their world position is where a bullet leaves, their local z rotation
    // the middle of its fan.
    std::vector<platform::Node*> transform_holder;
  };

  // Volleys per second.
  float fireRate = 1.0f;
  // Clock time after which the next volley is due.
  double nextFire = 0.0;
  Guns guns;
  bool shootingIsActive = false;
  // Bounds of the random step between the bullets of one fan, in degrees.
  float max_angle_each_bullet = 15.0f;
  float min_angle_each_bullet = 5.0f;
  WeaponProperty weaponProperty;
  // Upgrades of the firing car's level, which raise its bullets' damage.
  int weapon_level_updated = 0;
  std::string enemy_Tag;
  platform::Vec3 position_shooter;
  // After every volley (the car's recoil).
  std::function<void()> OnShooter;

  void Init(const WeaponProperty& data, std::string_view tag_enemy);
  void DeActive() { shootingIsActive = false; }

  void Update() override;
  // One volley from every gun point.
  void MakeAShot();
};
