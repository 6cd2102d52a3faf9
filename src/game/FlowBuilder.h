// Builds the level flow's views into the game scene: the HUD's hearts and overlays, the dimming mask, the revival offer, the victory popup and the ad-gift popup, and
// the death line's collider. After the HUD and the enemy side are built.
#pragma once

#include "platform/scene.h"

struct FlowBuilder {
  static void Build(platform::Scene& scene);
  // The pause and restart panel with its resume button, after the HUD's side menu, over which
  // it is drawn.
  static void BuildPausePanel(platform::Scene& scene);
};
