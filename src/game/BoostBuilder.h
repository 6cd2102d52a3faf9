// Builds the timed boosts into the game scene: the speed-up, damage-up and more-cash managers
// with their dialogs, the boost shop, and the HUD's boost buttons with their timers.
#pragma once

#include "core/GameData.h"
#include "platform/scene.h"

struct BoostBuilder {
  // After the HUD, whose root takes the buttons and whose fields take them.
  static void Build(platform::Scene& scene, const GameData& gameData);
};
