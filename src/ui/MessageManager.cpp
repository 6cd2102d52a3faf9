// The message channels and the journal of shown texts.
#include "ui/MessageManager.h"

#include <utility>

#include "platform/tween.h"

namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

constexpr float kMessageSeconds = 1.0f;
constexpr float kColouredMessageSeconds = 1.5f;
constexpr float kPopInSeconds = 0.2f;
// The alarm strip pulses between full and 0.6 opacity while its band sweeps across.
constexpr float kAlarmPulseSeconds = 0.4f;
constexpr int kAlarmPulseLoops = 6;
constexpr float kAlarmDimmed = 0.6f;
constexpr float kAlarmSweepFromX = -750.45f;
constexpr float kAlarmSweepToX = 749.6f;
constexpr float kAlarmSweepSeconds = 3.0f;

}  // namespace

void MessageManager::ShowMessage(std::string_view text) { OpenMessage(text, kMessageSeconds); }

void MessageManager::ShowMessage(std::string_view text, float _time) { OpenMessage(text, _time); }

void MessageManager::ShowMessage(std::string_view text, platform::Color _color) {
  if (_UiMessageManager && _UiMessageManager->_MessageBackground) {
    _UiMessageManager->_MessageBackground->color = _color;
  }
  OpenMessage(text, kColouredMessageSeconds);
}

void MessageManager::PopIn(platform::Node& panel) {
  panel.SetActive(true);
  panel.SetLocalScale({0, 0, 0});
  platform::Tweens::Scale(panel, 1.0f, kPopInSeconds).SetEase(platform::Ease::OutBack);
}

void MessageManager::OpenMessage(std::string_view text, float seconds) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformMessageHud) return;
  Journal().emplace_back(text);
  if (_UiMessageManager->_MessageText) _UiMessageManager->_MessageText->text = std::string(text);
  _TimeDisable = seconds;
  if (_IsEnableMessage) return;
  _IsEnableMessage = true;
  PopIn(*_UiMessageManager->_TransformMessageHud);
  messageTimer_ = StartCoroutine(ChannelTimer(_TimeDisable, &MessageManager::DisableMessageHud));
}

void MessageManager::ShowWave(std::string_view text, float _time) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformWave) return;
  Journal().emplace_back(text);
  if (_UiMessageManager->_WaveText) _UiMessageManager->_WaveText->text = std::string(text);
  _TimeWaveDisable = _time;
  if (_IsEnableWave) return;
  _IsEnableWave = true;
  PopIn(*_UiMessageManager->_TransformWave);
  waveTimer_ = StartCoroutine(ChannelTimer(_TimeWaveDisable, &MessageManager::DisableWaveHud));
}

void MessageManager::ShowAlarm(std::string_view text) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformAlarmHud) return;
  platform::Text* label = _UiMessageManager->_AlarmText;
  if (label && !text.empty()) label->text = std::string(text);
  Journal().emplace_back(label ? std::string_view(label->text) : text);
  _TimeAlarmDisable = kAlarmSeconds;
  if (_IsEnableAlarm) return;
  _IsEnableAlarm = true;
  StartAlarmAnimation();
  alarmTimer_ = StartCoroutine(ChannelTimer(_TimeAlarmDisable, &MessageManager::DisableAlarmHud));
}

void MessageManager::StartAlarmAnimation() {
  platform::Node& panel = *_UiMessageManager->_TransformAlarmHud;
  panel.SetActive(true);
  platform::Node* band = _UiMessageManager->LoopBackground;
  if (band) {
    platform::Tweens::Kill(band);
    band->SetActive(true);
    platform::Vec3 at = band->localPosition();
    at.x = kAlarmSweepFromX;
    band->SetLocalPosition(at);
    at.x = kAlarmSweepToX;
    platform::Tweens::MoveLocal(*band, at, kAlarmSweepSeconds).SetEase(platform::Ease::Linear);
  }
  platform::CanvasGroup* group = _UiMessageManager->_AlarmGroup;
  if (!group) return;
  platform::Tweens::Kill(group);
  group->alpha = 1.0f;
  platform::Tweens::Fade(*group, kAlarmDimmed, kAlarmPulseSeconds)
      .SetLoops(kAlarmPulseLoops, platform::LoopType::Yoyo)
      .OnComplete([group, band] {
        group->alpha = 0.0f;
        if (band) band->SetActive(false);
      });
}

platform::Routine MessageManager::ChannelTimer(float& remaining, void (MessageManager::*close)()) {
  while (remaining > 0.0f) {
    remaining -= 1.0f;
    co_await platform::WaitForSeconds{1.0f};
  }
  (this->*close)();
}

void MessageManager::DisableMessageHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformMessageHud) return;
  if (_UiMessageManager->_MessageBackground) {
    _UiMessageManager->_MessageBackground->color = platform::Color::White();
  }
  _IsEnableMessage = false;
  StopCoroutine(messageTimer_);
  platform::Tweens::Kill(_UiMessageManager->_TransformMessageHud);
  _UiMessageManager->_TransformMessageHud->SetActive(false);
}

void MessageManager::DisableWaveHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformWave) return;
  _IsEnableWave = false;
  StopCoroutine(waveTimer_);
  platform::Tweens::Kill(_UiMessageManager->_TransformWave);
  _UiMessageManager->_TransformWave->SetActive(false);
}

void MessageManager::DisableAlarmHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformAlarmHud) return;
  _IsEnableAlarm = false;
  StopCoroutine(alarmTimer_);
  if (_UiMessageManager->_AlarmGroup) platform::Tweens::Kill(_UiMessageManager->_AlarmGroup);
  if (_UiMessageManager->LoopBackground) {
    platform::Tweens::Kill(_UiMessageManager->LoopBackground);
    _UiMessageManager->LoopBackground->SetActive(false);
  }
  _UiMessageManager->_TransformAlarmHud->SetActive(false);
}

std::vector<std::string> MessageManager::TakeShownTexts() { return std::exchange(Journal(), {}); }

void MessageManagerExtension::ShowMessage(const void*, std::string_view text) {
  if (MessageManager::Instance) MessageManager::Instance->ShowMessage(text);
}
