// The reward flight.
#include "economy/BuffAnimationEffect.h"

#include <utility>

// Flies a reward icon through the positions of kSteps one after another, then hides it, puts it
// back at rest and calls done. A new flight kills the running one first. Without the nodes, done
// is called at once, so the caller still continues.
void BuffAnimationEffect::Player_AninationtEffect(const std::string* sprite,
                                                  std::function<void()> done) {
  flight_.Kill();
  if (!aninationtTransform || !aninationtobj) {
    if (done) done();
    return;
  }
  if (sprite && icon) icon->sprite = *sprite;
  aninationtTransform->SetActive(true);
  platform::Node& flying = *aninationtobj;
  auto sequence = platform::Tweens::NewSequence();
  for (const platform::Vec3& step : kSteps) {
    sequence.Append(platform::Tweens::MoveLocal(flying, step, kStepSeconds));
  }
  sequence.AppendCallback([this, &flying, done = std::move(done)] {
    aninationtTransform->SetActive(false);
    flying.SetLocalPosition(rest);
    if (done) done();
  });
  flight_ = sequence;
}

void BuffAnimationEffect::OnDestroy() { flight_.Kill(); }
