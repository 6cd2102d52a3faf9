// Borders and steering of the shooting mode's car.
#include "mode/PlayerCarMoving.h"

#include <algorithm>

#include "core/GameCommonVariable.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui_events.h"

// Derives the borders from the camera's view once at start, then moves the car's x towards a held
// touch and clamps the car every frame. GameModeManager drags the car through the same Clamp, so
// both ways of moving obey the same borders. Without a main camera at start, `borders` keeps the
// values it had.
void PlayerCarMoving::Start() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  const platform::Vec2 view = platform::Input::kReferenceSize;
  const platform::Vec3 bottomLeft = camera->ScreenToWorldPoint({0.0f, 0.0f});
  const platform::Vec3 bottomRight = camera->ScreenToWorldPoint({view.x, 0.0f});
  const platform::Vec3 topLeft = camera->ScreenToWorldPoint({0.0f, view.y});
  borders = {bottomLeft.x + minXOffset, bottomRight.x - maxXOffset, bottomLeft.y + minYOffset,
             topLeft.y - maxYOffset};
}

platform::Vec3 PlayerCarMoving::Clamp(platform::Vec3 position) const {
  // `std::clamp` needs its low bound not above its high one. If the offsets leave no room, say
  // minX 2 and maxX 1, the upper bound is raised to 2 and the car stays at 2.
  return {std::clamp(position.x, borders.minX, std::max(borders.minX, borders.maxX)),
          std::clamp(position.y, borders.minY, std::max(borders.minY, borders.maxY)), 0.0f};
}

void PlayerCarMoving::Update() {
  platform::Vec3 position = node().position();
  // A finger on a button presses the button; it does not steer the car. Outside the shooting
  // mode the finger steers nothing.
  const bool steering = isControlActive && GameCommonVariable::GameMode == GameModeType::Shooting &&
                        platform::Input::GetPointer() && !platform::UiEvents::IsPointerOverWidget();
  if (steering) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera) {
      const float target = camera->ScreenToWorldPoint(platform::Input::pointerPosition()).x;
      // A frame of 0.02 s allows 0.6 units: a touch 2 units away moves the car 0.6, one 0.3 away
      // is reached exactly, without overshoot.
      const float reach = kMaxSpeed * platform::Time::deltaTime();
      position.x += std::clamp(target - position.x, -reach, reach);
    }
  }
  node().SetPosition(Clamp(position));
}
