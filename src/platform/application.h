// Application-level events: going to the background and back (the front end reports focus
// changes), requests to free resources nothing uses any more, and web pages to open.
#pragma once

#include <string>
#include <string_view>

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

  // Asks the front end to open a web page (the store page, the game's pages); only http
  // and https addresses go out, and the last one asked for is kept for headless checks.
  static Event<std::string_view>& openUrlRequested();
  static bool OpenURL(std::string_view url);
  static const std::string& lastOpenedUrl();

  static void Reset();
};

}  // namespace platform
