// Mouse events to pointer input.
#include "mouse_pointer.h"

#include <algorithm>

#include "letterbox.h"
#include "platform/input.h"

namespace frontend {
namespace {

// Turns left-button mouse events into queued presses, moves and releases in canvas points. Window
// points are first scaled to output pixels (x 100 in a 360-point window with a 720-pixel output
// becomes 200), then taken through a letterbox fitted anew for each point, so a resize is
// followed. Handle keeps the button state in held_ and the latest point in last_.
platform::Vec2 ToCanvas(int x, int y, platform::Vec2 windowSize, platform::Vec2 outputSize) {
  const float px = static_cast<float>(x) * outputSize.x / std::max(windowSize.x, 1.0f);
  const float py = static_cast<float>(y) * outputSize.y / std::max(windowSize.y, 1.0f);
  return Letterbox::Fit(static_cast<int>(outputSize.x), static_cast<int>(outputSize.y))
      .ToCanvas({px, py});
}

}  // namespace

void MousePointer::Handle(const SDL_Event& event, platform::Vec2 windowSize,
                          platform::Vec2 outputSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A press while held is ignored, so two presses are not queued without a release between
      // them.
      if (event.button.button != SDL_BUTTON_LEFT || held_) return;
      held_ = true;
      last_ = ToCanvas(event.button.x, event.button.y, windowSize, outputSize);
      platform::Input::QueuePress(last_);
      break;
    case SDL_MOUSEMOTION:
      if (!held_) return;
      last_ = ToCanvas(event.motion.x, event.motion.y, windowSize, outputSize);
      platform::Input::QueueMove(last_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !held_) return;
      held_ = false;
      last_ = ToCanvas(event.button.x, event.button.y, windowSize, outputSize);
      platform::Input::QueueRelease(last_);
      break;
    case SDL_WINDOWEVENT:
      // A finger cannot stay down on a window that lost the mouse.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_) {
        held_ = false;
        // Focus events carry no position, so the finger lifts at its last known point. The later
        // button-up finds held_ false and is dropped.
        platform::Input::QueueRelease(last_);
      }
      break;
    default:
      break;
  }
}

}  // namespace frontend
