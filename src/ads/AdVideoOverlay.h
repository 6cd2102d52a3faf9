// The stand-in video: a dark full-screen panel over the whole interface with "广告播放中"
// and a countdown of whole seconds. It swallows every touch while it runs, then closes
// itself and calls its end callback.
#pragma once

#include <functional>

#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class AdVideoOverlay : public platform::Behaviour {
 public:
  static constexpr int kSeconds = 3;

  // Builds the overlay as the last child of `canvas`, so it draws and hit-tests on top.
  static AdVideoOverlay& Open(platform::Node& canvas, std::function<void()> onEnd);
  // Whether a stand-in video is on screen.
  static bool IsPlaying();

  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine Countdown();

  inline static AdVideoOverlay* playing_ = nullptr;
  platform::Text* countdown_ = nullptr;
  std::function<void()> onEnd_;
};
