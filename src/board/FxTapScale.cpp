// Stepping of the payment bounce.
#include "board/FxTapScale.h"

#include "core/Vector.h"
#include "platform/time.h"
#include "platform/tween.h"

void FxTapScale::Play(platform::Node& target) {
  // A board animation owns the car's transform while it runs.
  if (platform::Tweens::IsTweening(&target)) return;
  FxTapScale* bounce = target.Get<FxTapScale>();
  if (!bounce) bounce = &target.Add<FxTapScale>();
  bounce->Begin();
}

void FxTapScale::Begin() {
  startTime_ = platform::Time::time();
  node().SetLocalScale(Vector::Vector3One * kFrom);
  SetEnabled(true);
}

void FxTapScale::Update() {
  const float t = static_cast<float>(platform::Time::time() - startTime_) / kDuration;
  if (t >= 1.0f) {
    node().SetLocalScale(Vector::Vector3One);
    SetEnabled(false);
    return;
  }
  const float scale = platform::Lerp(kFrom, 1.0f, platform::Evaluate(platform::Ease::OutBack, t));
  node().SetLocalScale(Vector::Vector3One * scale);
}
