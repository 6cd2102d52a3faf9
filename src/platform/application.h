// Application-level events: going to the background and back (the front end reports focus
// changes), and requests to free resources nothing uses any more.
#pragma once

#include "platform/event.h"

namespace platform {

struct Application {
  // Listeners receive true when the application pauses, false when it resumes.
  static Event<bool>& pauseChanged();
  // Tells listeners when the state really changes.
  static void SetPaused(bool paused);
  static bool isPaused();

  // Caches that can rebuild what they hold (rendered texts) listen and trim themselves.
  static Event<>& unloadUnusedResources();
  static void UnloadUnusedResources() { unloadUnusedResources().Invoke(); }

  static void Reset();
};

}  // namespace platform
