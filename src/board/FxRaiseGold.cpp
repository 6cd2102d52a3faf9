// Rise, fade and return of the floating amount texts.
#include "board/FxRaiseGold.h"

#include <algorithm>

#include "core/PoolExtension.h"
#include "platform/camera.h"
#include "platform/time.h"
#include "platform/tween.h"

void FxRaiseGold::Init(platform::Vec3 worldPosition, std::string_view prefix,
                       std::string_view value) {
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 screen =
      camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition.XY();
  start_ = {screen.x, screen.y + kLift, 0.0f};
  node().SetPosition(start_);
  if (text) {
    // Assigned into the kept string so that its storage is reused.
    text->text.assign(prefix);
    text->text.append(value);
    text->color.a = 1.0f;
  }
  startTime_ = platform::Time::time();
  running_ = true;
}

void FxRaiseGold::Update() {
  if (!running_) return;
  const float t = static_cast<float>(platform::Time::time() - startTime_) / kDuration;
  if (t >= 1.0f) {
    running_ = false;
    PoolExtension::SetPool(poolID, node());
    return;
  }
  node().SetPosition(
      start_ + platform::Vec3{0.0f, kRise * platform::Evaluate(platform::Ease::OutQuad, t), 0.0f});
  // Fully visible for the first half, then fading out.
  if (text) text->color.a = std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
}
