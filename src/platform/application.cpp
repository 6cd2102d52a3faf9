// Application state and its events.
#include "platform/application.h"

namespace platform {
namespace {
bool g_paused = false;
}

Event<bool>& Application::pauseChanged() {
  static Event<bool> event;
  return event;
}

void Application::SetPaused(bool paused) {
  if (g_paused == paused) return;
  g_paused = paused;
  pauseChanged().Invoke(paused);
}

bool Application::isPaused() { return g_paused; }

Event<>& Application::unloadUnusedResources() {
  static Event<> event;
  return event;
}

void Application::Reset() {
  g_paused = false;
  pauseChanged().RemoveAllListeners();
}

}  // namespace platform
