// Pointer queue and per-frame pointer state.
#include "platform/input.h"

#include <deque>

namespace platform {
namespace {

// Turns queued pointer and back-key input into state that holds for a whole frame. The Queue calls
// only append or count; BeginFrame takes entries up to the first real change of pressed state and
// sets the flags that the getters read. Everything lives in one static PointerState.
enum class Kind { Press, Move, Release };

struct Pending {
  Kind kind;
  Vec2 position;
};

struct PointerState {
  std::deque<Pending> queue;
  bool held = false;
  bool down = false;
  bool up = false;
  Vec2 position{};
  int backQueued = 0;
  bool back = false;
};

PointerState& S() {
  static PointerState state;
  return state;
}

}  // namespace

bool Input::GetPointerDown() { return S().down; }
bool Input::GetPointer() { return S().held; }
bool Input::GetPointerUp() { return S().up; }
Vec2 Input::pointerPosition() { return S().position; }

void Input::QueuePress(Vec2 screen) { S().queue.push_back({Kind::Press, screen}); }
void Input::QueueMove(Vec2 screen) { S().queue.push_back({Kind::Move, screen}); }
void Input::QueueRelease(Vec2 screen) { S().queue.push_back({Kind::Release, screen}); }
bool Input::HasQueued() { return !S().queue.empty() || S().backQueued > 0; }
void Input::QueueBack() { ++S().backQueued; }
bool Input::GetBackDown() { return S().back; }

void Input::BeginFrame() {
  auto& s = S();
  s.down = false;
  s.up = false;
  // Two queued back presses make this true in two successive frames, the count going 2, 1, 0.
  s.back = s.backQueued > 0;
  if (s.back) --s.backQueued;
  // Moves are merged freely; a change of pressed state ends this frame's share of the queue.
  while (!s.queue.empty()) {
    const Pending next = s.queue.front();
    if (next.kind == Kind::Move) {
      s.position = next.position;
      s.queue.pop_front();
      continue;
    }
    const bool press = next.kind == Kind::Press;
    // A second press while held only moves the pointer, so GetPointerDown does not report it
    // again.
    if (press == s.held) {  // redundant press or release
      s.position = next.position;
      s.queue.pop_front();
      continue;
    }
    s.position = next.position;
    s.held = press;
    s.down = press;
    s.up = !press;
    s.queue.pop_front();
    // With a press and a release queued together, this frame reports down; the release stays
    // queued and the next frame reports up.
    break;
  }
}

void Input::Reset() { S() = PointerState{}; }

}  // namespace platform
