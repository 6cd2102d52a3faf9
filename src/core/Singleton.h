// Base of every manager: one registered instance per type while its scene lives. A second
// object of the same type destroys its own node at once; a destroyed manager unregisters.
#pragma once

#include "platform/node.h"
#include "platform/scene.h"

template <class T>
class Singleton : public platform::Behaviour {
 public:
  inline static T* Instance = nullptr;

  // Marks managers built under the persistent roots, which outlive scene loads.
  bool _IsPersistent = false;

  // The registered instance, or the one object of type T in the running scenes.
  static T* InstanceAwake() {
    if (Instance) return Instance;
    if (T* found = platform::SceneManager::persistentWorld().GetInChildren<T>(true)) return found;
    if (T* found = platform::SceneManager::persistentCanvas().GetInChildren<T>(true)) return found;
    if (platform::Scene* scene = platform::SceneManager::active()) {
      if (T* found = scene->world().GetInChildren<T>(true)) return found;
      if (T* found = scene->canvas().GetInChildren<T>(true)) return found;
    }
    return nullptr;
  }

  void Awake() final {
    // A manager of a scene being unloaded no longer counts: its successor takes over.
    if (Instance && Instance != this && !Instance->destroyed()) {
      node().Destroy();
      return;
    }
    Instance = static_cast<T*>(this);
    OnSingletonAwake();
  }

  void OnDestroy() final {
    if (Instance != this) return;
    OnSingletonDestroy();
    // Cleared even when persistent: a destroyed manager must never be reachable.
    Instance = nullptr;
  }

 protected:
  virtual void OnSingletonAwake() {}
  virtual void OnSingletonDestroy() {}
};
