// Builds the new-car showcase window.
#pragma once

#include "platform/scene.h"

struct UnlockBuilder {
  // After the HUD: the window draws over it.
  static void Build(platform::Scene& scene);
};
