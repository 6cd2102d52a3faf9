// Builds the key chest: a grid of closed chests, the row of keys, the grand prize, the
// reward display and the add-key and close buttons.
#pragma once

#include "platform/scene.h"

struct KeyChestBuilder {
  // After the HUD: the chest draws over it.
  static void Build(platform::Scene& scene);
};
