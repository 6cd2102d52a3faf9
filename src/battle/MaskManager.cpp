// The dimming mask: one fade in, an instant lift.
#include "battle/MaskManager.h"

#include "platform/tween.h"

namespace {
constexpr platform::Color kClear{0, 0, 0, 0};
}

void MaskManager::EnableHud() {
  if (!Transform_Hud) return;
  Transform_Hud->SetActive(true);
  if (!MaskImage) return;
  // Kill comes before the colour reset, or a fade still running could write over it; each call
  // thus fades from clear again.
  platform::Tweens::Kill(MaskImage);
  MaskImage->color = kClear;
  platform::Tweens::ColorTo(*MaskImage, {0, 0, 0, kDimAlpha}, kFadeSeconds);
}

void MaskManager::DisableHud() {
  // The image and the node are checked separately, either may be missing.
  if (MaskImage) {
    platform::Tweens::Kill(MaskImage);
    MaskImage->color = kClear;
  }
  if (Transform_Hud) Transform_Hud->SetActive(false);
}
