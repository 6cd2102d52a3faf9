// Fixed tween durations of the game, in seconds.
#pragma once

// Compile-time constants, so nothing here changes at run time. The values run from 0.1 to 1.0;
// several are equal, such as the four of 0.2, yet each stands alone, so changing one leaves the
// others.
struct Durations {
  static constexpr float DurationMovingMerge = 0.2f;
  static constexpr float DurationMoving = 0.1f;
  static constexpr float DurationMovingLine = 0.5f;
  static constexpr float DurationShakeScale = 0.2f;
  static constexpr float DurationShake = 0.1f;
  static constexpr float DurationFillAmount = 0.2f;
  static constexpr float DurationTimeScale = 0.1f;
  static constexpr float DurationScale = 0.2f;
  static constexpr float DurationDrop = 0.2f;
  static constexpr float DurationMovingUpFx = 0.5f;
  static constexpr float DurationMovingBack = 1.0f;
  static constexpr float DurationFade = 0.35f;
  static constexpr float DurationMovingHand = 1.0f;
};
