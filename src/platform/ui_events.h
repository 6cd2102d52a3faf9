// Pointer dispatch for the interface: which widget is under the pointer, and clicks on
// buttons and toggles (press and release over the same widget), slider drags.
#pragma once

#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/node.h"

namespace platform {

struct UiEvents {
  // The topmost raycast target of the interface at a screen point, or null.
  static Node* RaycastTarget(Vec2 screen);
  // True when the pointer is over a raycast target (the board ignores such touches).
  static bool IsPointerOverWidget();

  // Clicks the button or toggle of `node` as a finger would; false when it cannot be
  // clicked (inactive, not interactable, or no clickable widget). The handler runs inside one
  // settings-store batch: everything a press saves reaches the disk in one transaction.
  static bool Click(Node& node);
  // True when a finger put down at the centre of `node` would click it: it can be clicked
  // and no widget drawn over that point takes the touch first.
  static bool IsReachable(Node& node);

  // Reads this frame's pointer; the frame loop calls it after Input::BeginFrame.
  static void Process();
  static void Reset();
};

// The interface's raycast targets as they stand now, topmost first, for many questions at
// once (every button a finger could press): one walk of the canvases answers them all,
// where each UiEvents call walks them anew. The answers are UiEvents' own as long as the
// interface does not change; make a new one after it did.
class RaycastTargets {
 public:
  RaycastTargets();
  // As UiEvents::RaycastTarget.
  Node* At(Vec2 screen) const;
  // As UiEvents::IsReachable.
  bool IsReachable(Node& node) const;

 private:
  std::vector<std::pair<Node*, Rect>> targets_;
};

}  // namespace platform
