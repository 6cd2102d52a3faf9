// Mode check, pointer drag and pause of the shooting mode.
#include "mode/GameModeManager.h"

#include "core/GameCommonVariable.h"
#include "mode/PlayerCar.h"
#include "mode/PlayerCarMoving.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "ui/TutorialEnums.h"

// Turns the pointer into car movement in two steps: Update starts, continues or ends a drag and
// stores the pointer's world point, and LateUpdate moves the car there, less the grab offset.
// `dragging_` lasts from the press to the release, while `positionStored_` covers a single pass
// from Update to LateUpdate. Start sets the global mode that Update checks, and its pause listener
// is removed again on destruction.
void GameModeManager::Start() {
  GameCommonVariable::GameMode = GameModeType::Shooting;
  // In the background the round stands still, as the board game does.
  pauseListener_ = platform::Application::pauseChanged().AddListener(
      [](bool paused) { platform::Time::SetTimeScale(paused ? 0.0f : 1.0f); });
}

void GameModeManager::OnSingletonDestroy() {
  // An id of 0 is the value from before Start, when there is nothing to unregister.
  if (pauseListener_ != 0) platform::Application::pauseChanged().RemoveListener(pauseListener_);
}

bool GameModeManager::isRun() const {
  return platform::Input::GetPointerDown() &&
         GameCommonVariable::GameMode == GameModeType::Shooting;
}

platform::Vec3 GameModeManager::PointerWorld() const {
  const platform::Camera* camera = modeCamera ? modeCamera : platform::Camera::main();
  const platform::Vec2 screen = platform::Input::pointerPosition();
  const platform::Vec3 world =
      camera ? camera->ScreenToWorldPoint(screen) : platform::Vec3{screen.x, screen.y, 0.0f};
  return {world.x, world.y, 0.0f};
}

void GameModeManager::Update() {
  if (GameCommonVariable::GameMode != GameModeType::Shooting) {
    platform::Log::Error("Game Mode Error");
    dragging_ = false;
    positionStored_ = false;
    return;
  }
  PlayerCar* car = PlayerCar::Instance;
  if (platform::Input::GetPointerDown() && !Is_game_over_loading) {
    // The tap is reported even when it lands on a widget or the car is gone; only the drag below
    // depends on those.
    TutorialManagerExtension::PostTapAnyWhere(this);
    const platform::Vec3 point = PointerWorld();
    if (!platform::UiEvents::IsPointerOverWidget() && car) {
      const platform::Vec3 at = car->node().position();
      // Keeps the grab point: a car at x 2 pressed at 2.5 stores 0.5, so a pointer at 4 puts the
      // car at 3.5 instead of making it jump under the finger.
      offset_ = {point.x - at.x, point.y - at.y, 0.0f};
      dragging_ = true;
    }
  }
  if (!dragging_) return;
  // Losing the car or reaching the round's end drops the drag as a release does, and only a new
  // press starts another.
  if (!car || Is_game_over_loading || !platform::Input::GetPointer()) {
    dragging_ = false;
    return;
  }
  pointer_ = PointerWorld();
  positionStored_ = true;
}

void GameModeManager::LateUpdate() {
  if (!positionStored_) return;
  positionStored_ = false;
  PlayerCar* car = PlayerCar::Instance;
  if (!car) return;
  const platform::Vec3 target = pointer_ - offset_;
  // Held inside the car's borders: a finger dragged off them leaves the car at their edge.
  const PlayerCarMoving* moving = PlayerCarMoving::Instance;
  car->node().SetPosition(moving ? moving->Clamp(target) : target);
}

void GameModeManager::FxTapNode(platform::Node& tf1, std::function<void()> OnCompleted) {
  // Finishes a pop still running on this node first, so that two tweens do not drive its scale at
  // once.
  platform::Tweens::Complete(&tf1);
  tf1.SetLocalScale({1.3f, 1.3f, 1.3f});
  platform::Tween tween = platform::Tweens::Scale(tf1, 1.0f, 0.1f);
  tween.SetEase(platform::Ease::OutBack);
  if (OnCompleted) tween.OnComplete(std::move(OnCompleted));
}
