// The shooting mode's input: it marks the mode as running, and a press that is not over a
// widget starts a drag that carries the car with the finger (keeping where it was grabbed)
// until the finger lifts. Run in another mode it logs "Game Mode Error" and ignores input.
#pragma once

#include <functional>

#include "core/Singleton.h"
#include "platform/event.h"
#include "platform/math.h"

namespace platform {
class Camera;
}

class GameModeManager : public Singleton<GameModeManager> {
 public:
  // The camera the pointer is read through; null: the main camera.
  platform::Camera* modeCamera = nullptr;
  // The round's end is under way: presses start nothing.
  bool Is_game_over_loading = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The primary pointer went down this frame and the mode is the shooting mode.
  bool isRun() const;
  bool isDragging() const { return dragging_; }
  // A pop of `tf1`: scale 1.3 back to 1 in 0.1 s (out-back), then `OnCompleted`.
  void FxTapNode(platform::Node& tf1, std::function<void()> OnCompleted = {});

 protected:
  void OnSingletonDestroy() override;

 private:
  platform::Vec3 PointerWorld() const;

  bool dragging_ = false;
  bool positionStored_ = false;
  platform::Vec3 offset_;
  platform::Vec3 pointer_;
  platform::Event<bool>::Id pauseListener_ = 0;
};
