// The screen the game is shown on, in pixels, and its safe area (the part not covered by
// notches or rounded corners). The front end sets them; headless runs keep the reference size.
#pragma once

#include "platform/math.h"

namespace platform {

struct Screen {
  static int width();
  static int height();
  // Safe area in pixels, origin bottom-left.
  static Rect safeArea();
  static void Set(int width, int height, Rect safeArea);
  // Both keep the screen on and single-touch: recorded for the front end.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool neverSleep();
  static void SetNeverSleep(bool neverSleep);
  static void Reset();
};

}  // namespace platform
