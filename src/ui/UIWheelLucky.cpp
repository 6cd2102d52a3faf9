// The lucky wheel's view.
#include "ui/UIWheelLucky.h"

#include <algorithm>
#include <cmath>

#include "ui/AudioEnums.h"

namespace {

// An out-cubic ease starts at three times its mean speed.
constexpr float kEaseStartRatio = 3.0f;

// Acts only on a real change, so repeated calls with the same state leave the node alone.
void SetShown(platform::Node* node, bool shown) {
  if (node && node->activeSelf() != shown) node->SetActive(shown);
}

}  // namespace

// SetRotation starts from the stored angle, not from the node's. Call this first if the wheel was
// turned by anything else, or it jumps back when the spin begins.
void UIWheelLucky::TakeAngleFromWheel() {
  if (wheel) _AngleRotation = wheel->localRotation();
}

void UIWheelLucky::SetRotation(float target, float speed) {
  _TargetAngleRotation = target;
  _TargetSpeedRotation = speed;
  // Brings the start into 0 to 360: 750 becomes 30, and -30 stays -30 after fmod and then becomes
  // 330. The target is not reduced, so it has to include the full turns wanted.
  _AngleRotation = std::fmod(_AngleRotation, 360.0f);
  if (_AngleRotation < 0.0f) _AngleRotation += 360.0f;
  IsReadyRotation = true;
  IsReadyRenderer = true;
  if (spin_button) spin_button->interactable = false;
  SetShown(_FxSpin, true);
  if (!wheel) return;
  wheel->SetLocalRotation(_AngleRotation);
  const float distance = target - _AngleRotation;
  const float degreesPerSecond = std::max(speed, 1.0f) * kFramesPerSecond;
  // From 30 to 1830 at speed 10, the distance is 1800 and the starting speed 600 degrees a second,
  // giving 1800 * 3 / 600 = 9 seconds. The mean is then 200, a third of the start, as the ease
  // needs. Speeds under 1 count as 1, which also keeps the divisor above zero.
  const float seconds = std::max(distance, 0.0f) * kEaseStartRatio / degreesPerSecond;
  // The earlier turn is stopped first, or two tweens would drive the same wheel.
  turning_.Kill();
  turning_ = platform::Tweens::Rotate(*wheel, target, seconds)
                 .SetEase(platform::Ease::OutCubic)
                 .OnComplete([this] {
                   // The state is settled before the callback runs, so the callback can call
                   // SetTurns to unlock the button or start another spin.
                   _AngleRotation = _TargetAngleRotation;
                   if (wheel) wheel->SetLocalRotation(_AngleRotation);
                   IsReadyRotation = false;
                   IsReadyRenderer = false;
                   SetShown(_FxSpin, false);
                   if (onCompletedRotation) onCompletedRotation();
                 });
}

// True means the index is in range, even if that slot holds no image. The name list may be shorter
// than the icon list; the name is then skipped.
bool UIWheelLucky::SetSegment(int index, const std::string& icon, const std::string& name) {
  if (index < 0 || index >= static_cast<int>(icons.size())) return false;
  if (platform::Image* image = icons[static_cast<std::size_t>(index)]) image->sprite = icon;
  if (index < static_cast<int>(names.size())) {
    if (platform::Text* text = names[static_cast<std::size_t>(index)]) text->text = name;
  }
  return true;
}

void UIWheelLucky::SetTurns(const std::string& text, bool canSpin) {
  if (text_turns) text_turns->text = text;
  // A refresh of the turn count in mid-spin cannot unlock the button.
  if (spin_button) spin_button->interactable = canSpin && !IsReadyRotation;
}

void UIWheelLucky::SetNextTime(bool shown, const std::string& text) {
  if (!text_next_time) return;
  SetShown(&text_next_time->node(), shown);
  text_next_time->text = text;
}

// The texts and the callback are taken by value because the coroutine uses them after its waits,
// when a caller's references could be gone.
platform::Routine UIWheelLucky::ShowReward(std::string icon, std::string description,
                                           std::function<void()> ready) {
  const auto zero = platform::Vec3{0, 0, 0};
  // Tweens left from an earlier prize are completed, not killed, so the alpha and effect scale
  // read below are end values. A fade caught at 0.3 on its way to 0.8 would otherwise make 0.3 the
  // new target.
  if (_SpriteTransformReward) platform::Tweens::Complete(_SpriteTransformReward);
  if (_FxTransformReward) platform::Tweens::Complete(_FxTransformReward);
  if (_TapToClose) platform::Tweens::Complete(_TapToClose);
  SetShown(_TransformReward, true);
  if (_SpriteReward) _SpriteReward->sprite = icon;
  if (_DescriptionReward) _DescriptionReward->text = description;
  float backgroundAlpha = 1.0f;
  if (_PanelImageReward) {
    platform::Tweens::Complete(_PanelImageReward);
    backgroundAlpha = _PanelImageReward->color.a;
    _PanelImageReward->color.a = 0.0f;
  }
  platform::Vec3 effectScale{1, 1, 1};
  if (_SpriteTransformReward) _SpriteTransformReward->SetLocalScale(zero);
  if (_TapToClose) _TapToClose->SetLocalScale(zero);
  if (_FxTransformReward) {
    // The effect returns to its own scale, while the prize and the tap hint grow to 1.
    effectScale = _FxTransformReward->localScale();
    _FxTransformReward->SetLocalScale(zero);
  }
  if (_PanelImageReward) {
    platform::Tweens::Fade(*_PanelImageReward, backgroundAlpha, kBackgroundFadeSeconds);
  }
  co_await platform::WaitForSeconds{kBackgroundFadeSeconds};
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::LuckyRewardAppear, -1.0f);
  if (_SpriteTransformReward) {
    platform::Tweens::Scale(*_SpriteTransformReward, 1.0f, kPopSeconds)
        .SetEase(platform::Ease::OutBack);
  }
  if (_FxTransformReward) {
    platform::Tweens::Scale(*_FxTransformReward, effectScale, kPopSeconds)
        .SetEase(platform::Ease::OutBack);
  }
  co_await platform::WaitForSeconds{kShowPrizeSeconds};
  if (_TapToClose) {
    platform::Tweens::Scale(*_TapToClose, 1.0f, kPopSeconds).SetEase(platform::Ease::OutBack);
  }
  co_await platform::WaitForSeconds{kPopSeconds};
  // Reached after 0.35 + 1.0 + 0.2 = 1.55 seconds.
  if (ready) ready();
}

void UIWheelLucky::HideReward() { SetShown(_TransformReward, false); }

// The turn's completion handler uses this object, so it must not outlive it.
void UIWheelLucky::OnDestroy() { turning_.Kill(); }
