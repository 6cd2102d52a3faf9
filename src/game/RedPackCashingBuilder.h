// Builds the cash-out window: balance, WeChat identity, sign-in, the six amounts and the
// cash-out button.
#pragma once

#include "platform/scene.h"

struct RedPackCashingBuilder {
  // After the HUD: the window draws over it.
  static void Build(platform::Scene& scene);
};
