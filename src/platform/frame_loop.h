// One frame of the engine: native messages posted since the last frame, clocks, pointer,
// interface events, trigger contacts, behaviour updates, routines, tweens, the playing movie,
// late updates, background scene loads, end-of-frame routines, pollers (network), and freeing
// destroyed nodes, in that order.
#pragma once

#include <functional>

#include "platform/event.h"

namespace platform {

struct FrameLoop {
  static void Step(float unscaledSeconds);

  // Work that must run once per frame outside any scene (polling the network).
  static Event<>& pollers();

  // Tears everything down: scenes, behaviours, routines, tweens, pointer, clocks.
  static void Reset();
};

}  // namespace platform
