// Builds the free-drag shooting mode's scene ("Scene-Mode"): its managers, the car, the pools
// of its shots, enemies and effects, the play field's boundary and its HUD.
#pragma once

#include "core/GameData.h"
#include "platform/scene.h"

struct ShootingModeBuilder {
  // Where the car stands when a round begins.
  static constexpr platform::Vec3 kCarStart{0.0f, -4.0f, 0.0f};

  // The camera is already in the scene.
  static void Build(platform::Scene& scene, const GameTables& tables);
};
