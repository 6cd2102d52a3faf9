// Builds the currency windows: the diamond shop, the coin-to-coca exchange, the lack-of-coins
// window, the more-coins and free-coin windows and the keep-car offer.
#pragma once

#include "platform/scene.h"

struct CurrencyBuilder {
  // After the HUD: the windows draw over it.
  static void Build(platform::Scene& scene);
};
