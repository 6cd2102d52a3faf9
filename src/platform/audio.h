// The global audio switch. While it is on, no channel is heard; a phone turns it on while a
// native ad plays over the game, and the game turns it off when the ad's answer arrives.
#pragma once

namespace platform {

struct Audio {
  static void SetPaused(bool paused);
  static bool paused();
  // Back to playing (teardown of a world).
  static void Reset();
};

}  // namespace platform
