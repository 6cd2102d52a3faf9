// Builds the level flow's views into the game scene: the HUD's hearts, overlays and restart
// panel, the dimming mask, the revival offer, the victory popup and the ad-gift popup, and
// the death line's collider. After the HUD and the enemy side are built.
#pragma once

#include "platform/scene.h"

struct FlowBuilder {
  static void Build(platform::Scene& scene);
};
