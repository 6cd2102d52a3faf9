// Builds the small panels (the leaderboard, the mail panel) and the badges of the HUD's
// buttons.
#pragma once

#include "platform/scene.h"

struct SmallPanelsBuilder {
  // After the HUD's side menu: the badges go on its buttons.
  static void Build(platform::Scene& scene);
};
