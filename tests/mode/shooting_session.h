// A game started in the free-drag shooting mode on a fresh save with a manual clock, its
// managers started, and the few handles the mode's tests reach for.
#pragma once

#include <memory>

#include "game/GameHost.h"
#include "mode/PlayerCar.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "support/temp_folder.h"

namespace testing_support {

class ShootingSession {
 public:
  ShootingSession() {
    GameHostOptions options;
    options.dataDir = (folder_.Path() / "data").string();
    options.manualClock = true;
    options.mode = "shooting";
    host_ = std::make_unique<GameHost>(options);
    // The start scene opens the mode's scene in the first frame; its objects start in the next.
    host_->Step();
    host_->Step();
  }

  GameHost& host() { return *host_; }

  static platform::Vec2 Screen(platform::Vec3 world) {
    return platform::Camera::main()->WorldToScreenPoint(world);
  }
  static platform::Vec3 CarPosition() { return PlayerCar::Instance->node().position(); }

  // A finger put down at `from`, held while it moves to `to` over `frames` frames; it stays
  // down until Release.
  void Hold(platform::Vec3 from, platform::Vec3 to, int frames) {
    platform::Input::QueuePress(Screen(from));
    host_->Step();
    for (int i = 1; i <= frames; ++i) {
      platform::Input::QueueMove(Screen(from + (to - from) * (static_cast<float>(i) / frames)));
      host_->Step();
    }
  }
  void Release(platform::Vec3 at) {
    platform::Input::QueueRelease(Screen(at));
    host_->Step();
  }

 private:
  TempFolder folder_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace testing_support
