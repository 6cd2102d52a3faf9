// Builds the lucky wheel's manager and its panel: the wheel with one segment per prize, the
// turn count, the spin buttons and the prize's presentation.
#pragma once

#include "platform/scene.h"

struct GameTables;

struct WheelLuckyBuilder {
  // After the HUD: the panel draws over it.
  static void Build(platform::Scene& scene, const GameTables& data);
};
