// Builds the auto-merge manager, its window and its HUD button with the time left.
#pragma once

#include "platform/scene.h"

struct AutomBuilder {
  // After the HUD: the button goes on the HUD's right margin.
  static void Build(platform::Scene& scene);
};
