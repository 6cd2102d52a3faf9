// Frame order of the engine.
#include "platform/frame_loop.h"

#include <utility>

#include "platform/input.h"
#include "platform/movie.h"
#include "platform/native_host.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace platform {

// Runs one engine frame as a fixed series of calls into static subsystems, and takes those
// subsystems down again in Reset. The poller list is a function-local static built on first use.
Event<>& FrameLoop::pollers() {
  static Event<> event;
  return event;
}

void FrameLoop::Step(float unscaledSeconds) {
  // Native messages arrive between frames, before the frame that sees their effects.
  NativeHost::DeliverPosted();
  Time::BeginFrame(unscaledSeconds);
  Input::BeginFrame();
  UiEvents::Process();
  Physics2D::Step();
  Behaviours::RunUpdate();
  Routines::Tick(Routines::Phase::Update);
  Tweens::Update();
  Movie::Advance(unscaledSeconds);
  Behaviours::RunLateUpdate();
  SceneManager::Update();
  Routines::Tick(Routines::Phase::EndOfFrame);
  pollers().Invoke();
  // Nodes passed to Node::Destroy wait in a graveyard; emptying it last keeps them allocated while
  // the steps above may still hold pointers to them.
  Node::FlushDestroyed();
}

void FrameLoop::Reset() {
  Movie::Reset();
  SceneManager::Reset();
  Routines::Reset();
  Tweens::Reset();
  // Runs before the physics, interface, input and clock resets, so node destructors still find
  // that state.
  Node::FlushDestroyed();
  Physics2D::Reset();
  UiEvents::Reset();
  Input::Reset();
  Time::Reset();
}

}  // namespace platform
