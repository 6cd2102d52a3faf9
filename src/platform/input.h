// The primary pointer (mouse or first finger) as the game reads it each frame. The front
// end or a test queues presses, moves and releases; the frame loop applies one change of
// pressed state per frame so that a press and its release are seen in different frames.
// Positions are screen points of the 720 x 1280 reference canvas, origin bottom-left. The
// phone's back key is queued the same way and seen for one frame per press.
#pragma once

#include "platform/math.h"

namespace platform {

struct Input {
  static constexpr Vec2 kReferenceSize{720.0f, 1280.0f};

  static bool GetPointerDown();  // pressed in this frame
  static bool GetPointer();      // held
  static bool GetPointerUp();    // released in this frame
  static Vec2 pointerPosition();

  static void QueuePress(Vec2 screen);
  static void QueueMove(Vec2 screen);
  static void QueueRelease(Vec2 screen);
  // Whether input waits for a later frame (a press and its release, or two back presses,
  // that came in one poll are seen in frames of their own).
  static bool HasQueued();

  // The phone's back key (Esc on the desktop): each queued press is seen in one frame.
  static void QueueBack();
  static bool GetBackDown();  // pressed in this frame

  static void BeginFrame();
  static void Reset();
};

}  // namespace platform
