// Once-per-frame broadcast to registered callbacks, and the seconds accumulated since start.
#pragma once

#include <functional>

#include "core/Singleton.h"
#include "platform/event.h"

class TimeManager : public Singleton<TimeManager> {
 public:
  using Action = platform::Event<>::Listener;
  using ActionId = platform::Event<>::Id;

  // Returns an id to unregister with (callbacks have no identity of their own).
  ActionId RegisterTimeUpdate(Action action);
  void UnregisterTimeUpdate(ActionId id);

  float _CurrentTime = 0.0f;

  void Update() override;

 private:
  platform::Event<> HandleOnUpdateTime;
};
