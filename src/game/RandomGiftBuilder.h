// Builds the random gift window.
#pragma once

#include "platform/scene.h"

struct RandomGiftBuilder {
  // After the HUD: the window draws over it.
  static void Build(platform::Scene& scene);
};
