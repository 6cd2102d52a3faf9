// Builds the idle earnings and the reward effects into the game scene: the earning sum, the
// idle ticker and the effects manager, with the pools of flying sprites, small effects (in
// the world) and floating texts (in the interface).
#pragma once

#include "platform/scene.h"

struct EffectsBuilder {
  static void Build(platform::Scene& scene);
};
