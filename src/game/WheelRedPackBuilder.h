// Builds the red-pack wheel: the dialog with the wheel and its eight sectors, the spin and
// close buttons, the reward panel and the double-offer popup, and its authored sectors.
#pragma once

#include "platform/scene.h"

struct WheelRedPackBuilder {
  // After the HUD: the wheel draws over it.
  static void Build(platform::Scene& scene);
};
