// The payment bounce as a scale tween.
#include "board/FxTapScale.h"

#include "core/Vector.h"
#include "platform/tween.h"

void FxTapScale::Play(platform::Node& target) {
  // A board animation owns the car's transform while it runs.
  if (platform::Tweens::IsTweening(&target)) return;
  target.SetLocalScale(Vector::Vector3One * kFrom);
  platform::Tweens::Scale(target, 1.0f, kDuration).SetEase(platform::Ease::OutBack);
}
