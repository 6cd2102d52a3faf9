// The automatic gun of a car: its weapon row, its active and paused states and the fire
// routine that paces its volleys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/tables/WeaponData.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"

class WeaponBehaviour : public platform::Behaviour {
 public:
  // The gun points; each emits its own fan of bullets.
  std::vector<platform::Node*> transform_holder;
  float max_angle_each_bullet = 15.0f;
  float min_angle_each_bullet = 5.0f;
  // Called once after every volley.
  std::function<void()> OnShooter;
  // The fire routine is running.
  bool IsActiveShooter = false;
  // Volleys are skipped while set; the routine keeps its pace.
  bool IsPauseShooter = false;
  std::string enemy_Tag;
  ::WeaponProperty WeaponProperty;
  platform::RoutineHandle handle_shooter;
  platform::Vec3 position_shooter;
  // Upgrades bought for the car's level; the strength of future bullets.
  int weapon_level_updated = 0;

  // Stores the row and the target tag; does not start firing.
  void Init(const ::WeaponProperty& data, std::string tag_enemy);
  // Starts the fire routine unless it runs.
  void Active();
  // Stops the fire routine; whether one was running.
  bool DeActive();
  void Pause() { IsPauseShooter = true; }
  void Resume() { IsPauseShooter = false; }
  void RefreshLevelUpdated(int level_upgraded) { weapon_level_updated = level_upgraded; }
  // One volley: a fan of bullets and a muzzle flash at every gun point, then OnShooter.
  void Fire();
  // Degrees of bullet `index` of a fan of `count` around `base`, `step` apart, centred.
  static float FanAngle(float base, float step, int count, int index);

  // Deactivating the car ends its routines; the gun then counts as inactive, so that the
  // next Active starts a fresh routine.
  void OnDisable() override;

 private:
  platform::Routine FireRoutine();
  bool CanFire() const;
};
