// The mouse as the game's one finger: the left button presses, moving while held drags, and
// releasing (or the window losing focus) lifts the finger. Window points reach the game as
// reference-canvas points through the letterbox.
#pragma once

#include <SDL.h>

#include "platform/math.h"

namespace frontend {

class MousePointer {
 public:
  // `windowSize` is in window points, `outputSize` in rendered pixels (larger on high-density
  // displays); the letterbox is fitted to the output.
  void Handle(const SDL_Event& event, platform::Vec2 windowSize, platform::Vec2 outputSize);
  bool held() const { return held_; }

 private:
  bool held_ = false;
  platform::Vec2 last_;
};

}  // namespace frontend
