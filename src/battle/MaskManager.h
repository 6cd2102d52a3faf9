// The full-screen dimming mask of the level flow: it fades in over the battle before a
// level's end and is lifted when the next step shows.
#pragma once

#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/widgets.h"

class MaskManager : public Singleton<MaskManager> {
 public:
  static constexpr float kFadeSeconds = 1.8f;
  static constexpr float kDimAlpha = 0.5f;

  // Scene values: the full-screen object and its image.
  platform::Node* Transform_Hud = nullptr;
  platform::Image* MaskImage = nullptr;

  // Shows the mask and fades it from clear to half-transparent black.
  void EnableHud();
  // Hides the mask and leaves it clear.
  void DisableHud();
  bool isShown() const { return Transform_Hud && Transform_Hud->activeSelf(); }
};
