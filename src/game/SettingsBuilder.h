// Builds the settings window and the language picker (the HUD's side menu opens them).
#pragma once

#include "platform/scene.h"

struct SettingsBuilder {
  // After the HUD and its menu: the windows draw over them.
  static void Build(platform::Scene& scene);
};
