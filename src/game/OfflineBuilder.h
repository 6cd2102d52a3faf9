// Builds the offline-earnings window: the amount, the time it was earned in and the three
// ways to collect it.
#pragma once

#include "core/GameData.h"
#include "platform/scene.h"

struct OfflineBuilder {
  // After the HUD: the window draws over it.
  static void Build(platform::Scene& scene, GameData& data);
};
