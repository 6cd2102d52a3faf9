// Builds the login calendar panel: seven day items, the claim buttons and the close button.
#pragma once

#include "platform/scene.h"

struct DailyLoginBuilder {
  // After the HUD: the panel draws over it.
  static void Build(platform::Scene& scene);
};
