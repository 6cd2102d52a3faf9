// Per-frame time broadcast.
#include "core/TimeManager.h"

#include "platform/time.h"

// Adds the frame's delta time to _CurrentTime before invoking the registered callbacks, so a
// callback sees the current frame already counted.
TimeManager::ActionId TimeManager::RegisterTimeUpdate(Action action) {
  return HandleOnUpdateTime.AddListener(std::move(action));
}

void TimeManager::UnregisterTimeUpdate(ActionId id) { HandleOnUpdateTime.RemoveListener(id); }

void TimeManager::Update() {
  _CurrentTime += platform::Time::deltaTime();
  HandleOnUpdateTime.Invoke();
}
