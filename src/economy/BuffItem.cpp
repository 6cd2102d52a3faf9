// A card of the buff offer.
#include "economy/BuffItem.h"

#include "platform/tween.h"

namespace {

void SetShown(platform::Node* node, bool shown) {
  if (node && node->activeSelf() != shown) node->SetActive(shown);
}

}  // namespace

void BuffItem::SetStatus(bool isFree) {
  SetShown(VideoButton, false);
  // A card that is not free only loses its video badge here; its mask, glow and status stay as
  // they were.
  if (!isFree) return;
  SetShown(Mask, false);
  SetShown(LightEffect, true);
  status = false;
}

void BuffItem::CliamCompletion() {
  status = true;
  SetShown(LightEffect, false);
  // Without this stop, an earlier pulse could clear isPlayAnimation while the new one is still
  // running.
  StopCoroutine(pulse_);
  pulse_ = StartCoroutine(Pulse());
}

platform::Routine BuffItem::Pulse() {
  isPlayAnimation = true;
  if (Card) {
    // The scale tweens carry Card as their target so that Kill finds them; one left running would
    // work against the new growth.
    platform::Tweens::Kill(Card);
    platform::Tweens::Scale(*Card, kPulseScale, kGrowSeconds).SetTarget(Card);
  }
  co_await platform::WaitForSeconds{kGrowSeconds};
  if (Card) platform::Tweens::Scale(*Card, 1.0f, kShrinkSeconds).SetTarget(Card);
  SetShown(Mask, true);
  SetShown(VideoButton, false);
  co_await platform::WaitForSeconds{kShrinkSeconds};
  isPlayAnimation = false;
}

void BuffItem::OnEnable() {
  if (!isPlayAnimation) return;
  isPlayAnimation = false;
  if (Card) {
    platform::Tweens::Kill(Card);
    Card->SetLocalScale({1, 1, 1});
  }
}
