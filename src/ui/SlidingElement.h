// A HUD element that slides sideways between a shown and a hidden local x. A request equal to
// the current state does nothing, so no slide restarts; a hidden element is inactive, so no
// tap reaches it while it is out of view.
#pragma once

#include <functional>

#include "platform/node.h"
#include "platform/tween.h"

class SlidingElement {
 public:
  struct Stop {
    float x = 0.0f;
    float seconds = 0.0f;
    platform::Ease ease = platform::Ease::Linear;
  };

  SlidingElement(Stop shown, Stop hidden) : shown_(shown), hidden_(hidden) {}

  // Places `node` hidden; the element starts out of view.
  void Attach(platform::Node* node);
  // Slides in or out; `onArrived` runs when the slide ends. False when nothing changed.
  bool Request(bool show, std::function<void()> onArrived = {});
  bool isShown() const { return isShown_; }
  platform::Node* node() const { return node_; }

 private:
  Stop shown_;
  Stop hidden_;
  platform::Node* node_ = nullptr;
  bool isShown_ = false;
};
