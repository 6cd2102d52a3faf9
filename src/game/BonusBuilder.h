// Builds the bonus currency: its carrier above the board, the object it carries and the
// popup that offers a currency for a video.
#pragma once

#include "core/GameData.h"
#include "platform/scene.h"

struct BonusBuilder {
  // After the HUD: the popup draws over it.
  static void Build(platform::Scene& scene, GameData& data);
};
