// Camera shakes.
#include "core/CameraManager.h"

#include "core/Contains.h"
#include "platform/tween.h"

namespace {

// The built-in hit shake: brief and light.
constexpr float kFxShakeSeconds = 0.3f;
constexpr float kFxShakeStrength = 0.08f;

}  // namespace

// Taken once, so later shakes return to this point and not to wherever a shake left the camera.
void CameraManager::Start() { restPosition_ = node().position(); }

void CameraManager::FxShakeCamera() { Shake(kFxShakeSeconds, kFxShakeStrength); }

void CameraManager::DOShakeCamera(float strength) { Shake(1.0f, strength); }

void CameraManager::Shake(float duration, float strength) {
  if (!Contains::IsVibrationOn()) return;
  // The running shake is stopped and its offset undone before the next begins; otherwise a
  // restarted shake would swing around a displaced position.
  platform::Tweens::Kill(&node());
  node().SetPosition(restPosition_);
  platform::Tweens::ShakePosition(node(), duration, strength, 10, 90.0f).OnComplete([this] {
    node().SetPosition(restPosition_);
  });
}
