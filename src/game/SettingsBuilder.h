// Builds the settings window, the language picker and the HUD's settings button.
#pragma once

#include "platform/scene.h"

struct SettingsBuilder {
  // After the HUD, whose root takes the button.
  static void Build(platform::Scene& scene);
};
