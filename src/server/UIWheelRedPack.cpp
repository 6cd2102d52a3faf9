// Rotation and sector display of the red-pack wheel.
#include "server/UIWheelRedPack.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/routine.h"
#include "server/Utils.h"
#include "ui/AudioEnums.h"

namespace {

// Turns the wheel by adding speed_ degrees to _AngleRotation on each Update. SetRotation prepares
// the counters and raises IsReadyRotation, which here means "turning"; Update then speeds up,
// slows down and stops exactly on the target. Stopping lowers the flag and starts EndRotation,
// which calls onCompletedRotation after a delay. The buttons are disabled at the start and Update
// does not enable them again.
constexpr float kTopSpeed = 25.0f;
constexpr float kStartSpeed = 1.0f;
constexpr float kLastSpeed = 0.1f;
constexpr float kSpeedUpSpan = 480.0f;
constexpr float kSpeedUpTurn = 720.0f;
// The gap between the two limits gives one tick per sector: the sound plays at 11.25 degrees or
// less into a sector and is armed again only beyond 15.
constexpr float kTickRearm = 15.0f;
constexpr float kTickAt = 11.25f;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void UIWheelRedPack::InitIcons(const WheelLuckyData& data) {
  for (int i = 0; i < data.GetSize(); ++i) {
    // Surplus records are not shown: the first eight are filled in and the rest end in one error
    // line.
    if (i >= kSectors) {
      platform::Log::Error("The Icons size Is smaller than data size");
      return;
    }
    if (icons[i]) icons[i]->sprite = data.GetIcon(i);
    if (names[i]) names[i]->text = data.GetName(i);
  }
}

void UIWheelRedPack::ReadAngle() {
  if (wheel) _AngleRotation = wheel->localRotation();
}

void UIWheelRedPack::SetButtonsInteractable(bool interactable) {
  if (spin_button) spin_button->interactable = interactable;
  if (close_button) close_button->interactable = interactable;
}

void UIWheelRedPack::SetRotation(float angle, float /*speed*/) {
  Vantor::Utils::Log("角度:" + std::to_string(angle));
  if (IsReadyRotation) return;
  _TargetAngleRotation = angle;
  _TargetSpeedRotation = 0.0f;
  // Drops whole turns from earlier spins: 1845 becomes 45, so a target of 1800 means 1755 degrees
  // of travel. Otherwise the old angle could already exceed the target and the spin would end on
  // its first Update.
  _AngleRotation = std::fmod(_AngleRotation, 360.0f);
  // Keeps the start angle, so that the tick test follows the wheel's real position while
  // rotationSpin counts only this spin.
  offrotationSpin = _AngleRotation;
  rotationSpin = 0.0f;
  _RollState = RollState::SpeedUp;
  IsReadyRotation = true;
  SetButtonsInteractable(false);
  if (fx_spin) fx_spin->SetActive(true);
}

void UIWheelRedPack::Update() {
  if (!IsReadyRotation) return;
  if (_AngleRotation < _TargetAngleRotation) {
    if (_RollState == RollState::SpeedUp) {
      // Halfway up the ramp, at 240 degrees, the speed is 13; from 480 it holds at 25 until two
      // turns are done.
      speed_ = Lerp(kStartSpeed, kTopSpeed, rotationSpin / kSpeedUpSpan);
      if (rotationSpin >= kSpeedUpTurn) _RollState = RollState::SpeedDown;
    } else if (_RollState == RollState::SpeedDown) {
      // Slows by the share of the target reached: 900 of 1800 gives 12.55. The lower end stays
      // above zero, so the wheel keeps moving until it arrives.
      speed_ = Lerp(kTopSpeed, kLastSpeed, _AngleRotation / _TargetAngleRotation);
    }
    rotationSpin += speed_;
    _AngleRotation += speed_;
    const float x = std::fmod(rotationSpin + offrotationSpin, itemDegree);
    if (x > kTickRearm) {
      tickSFXPlayed = false;
    } else if (x <= kTickAt && !tickSFXPlayed) {
      tickSFXPlayed = true;
      SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::RedPackWheel, -1.0f);
    }
  }
  if (_AngleRotation >= _TargetAngleRotation) {
    // Removes the overshoot of the last step, so the wheel rests on the exact angle requested.
    _AngleRotation = _TargetAngleRotation;
    _RollState = RollState::End;
    IsReadyRotation = false;
  }
  if (wheel) wheel->SetLocalRotation(_AngleRotation);
  // The flag was true on entry, so this runs just once, in the Update that ends the spin.
  if (!IsReadyRotation) {
    if (fx_spin) fx_spin->SetActive(false);
    StartCoroutine(EndRotation());
  }
}

platform::Routine UIWheelRedPack::EndRotation() {
  co_await platform::WaitForSecondsRealtime{kEndDelaySeconds};
  if (onCompletedRotation) onCompletedRotation();
}
