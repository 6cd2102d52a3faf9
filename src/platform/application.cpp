// Application state and its events.
#include "platform/application.h"

namespace platform {
namespace {
// Keeps process-wide pause state and passes application requests to listeners through events. Each
// event is created on first use, so it is ready whenever the first listener subscribes.
bool g_paused = false;
std::string g_lastUrl;
}  // namespace

Event<bool>& Application::pauseChanged() {
  static Event<bool> event;
  return event;
}

void Application::SetPaused(bool paused) {
  if (g_paused == paused) return;
  // Stored before the event, so listeners calling isPaused() see the new state.
  g_paused = paused;
  pauseChanged().Invoke(paused);
}

bool Application::isPaused() { return g_paused; }

Event<>& Application::unloadUnusedResources() {
  static Event<> event;
  return event;
}

Event<std::string_view>& Application::openUrlRequested() {
  static Event<std::string_view> event;
  return event;
}

bool Application::OpenURL(std::string_view url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
  g_lastUrl = std::string(url);
  openUrlRequested().Invoke(url);
  return true;
}

const std::string& Application::lastOpenedUrl() { return g_lastUrl; }

void Application::Reset() {
  g_paused = false;
  g_lastUrl.clear();
  pauseChanged().RemoveAllListeners();
}

}  // namespace platform
