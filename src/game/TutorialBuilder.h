// Builds the tutorial's spotlight (mask, descriptions, the car-grid button), its dark
// background and its pointing hand.
#pragma once

#include "platform/scene.h"

struct TutorialBuilder {
  // After every window and the HUD's side menu: the mask and the hand draw over them.
  static void Build(platform::Scene& scene);
};
