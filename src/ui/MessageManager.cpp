// The message channels and the journal of shown texts.
#include "ui/MessageManager.h"

#include <utility>

#include "platform/tween.h"
#include "ui/AudioEnums.h"

namespace {

// Shows short texts on four timed channels (message, wave, alarm and notice) and as a force
// message that has no timer. Each channel's show method returns early without its panel, journals
// the text, sets the label and hands over to Arm, which opens a hidden panel and restarts the
// countdown. ChannelTimer then calls the channel's disable method, which clears the showing flag
// so that the next text opens the panel anew. The journal is shared by all channels until
// TakeShownTexts empties it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

constexpr float kPopInSeconds = 0.2f;
// The alarm strip pulses between full and 0.6 opacity while its band sweeps across.
constexpr float kAlarmPulseSeconds = 0.4f;
// Six passes of 0.4 seconds: the pulse lasts 2.4 seconds.
constexpr int kAlarmPulseLoops = 6;
constexpr float kAlarmDimmed = 0.6f;
constexpr float kAlarmSweepFromX = -750.45f;
constexpr float kAlarmSweepToX = 749.6f;
constexpr float kAlarmSweepSeconds = 3.0f;

void SetText(platform::Text* label, std::string_view text) {
  if (label) label->text = std::string(text);
}

}  // namespace

void MessageManager::ShowMessage(std::string_view text) { OpenMessage(text, kMessageSeconds); }

void MessageManager::ShowMessage(std::string_view text, float _time) { OpenMessage(text, _time); }

// The colour lasts until DisableMessageHud puts white back, so a plain message that arrives while
// this one is still up is shown in the same colour.
void MessageManager::ShowMessage(std::string_view text, platform::Color _color) {
  if (_UiMessageManager && _UiMessageManager->_MessageBackground) {
    _UiMessageManager->_MessageBackground->color = _color;
  }
  OpenMessage(text, kColouredMessageSeconds);
}

void MessageManager::PopIn(platform::Node& panel) {
  panel.SetActive(true);
  // Starts from zero so that the tween has the whole way to grow, also on a panel left at full
  // size by its last showing.
  panel.SetLocalScale({0, 0, 0});
  platform::Tweens::Scale(panel, 1.0f, kPopInSeconds).SetEase(platform::Ease::OutBack);
}

// Shared by the timed channels. A text that arrives while its channel is showing gets the full
// time again but does not replay the opening, since `open` runs only when the flag turns from
// false to true. `open` is called here and not kept, but `remaining` is held by reference in the
// running timer, so it must be a member that outlives the routine, not a local.
void MessageManager::Arm(float& remaining, float seconds, bool& showing,
                         platform::RoutineHandle& timer, Close close,
                         const std::function<void()>& open) {
  remaining = seconds;
  StopCoroutine(timer);
  // Opened before the timer starts, whose first check closes a channel of time 0 at once.
  if (!std::exchange(showing, true)) open();
  timer = StartCoroutine(ChannelTimer(remaining, close));
}

void MessageManager::OpenMessage(std::string_view text, float seconds) {
  // Without a panel the text is not journaled either: the journal holds what had a place to
  // appear.
  if (!_UiMessageManager || !_UiMessageManager->_TransformMessageHud) return;
  Journal().emplace_back(text);
  SetText(_UiMessageManager->_MessageText, text);
  Arm(_TimeDisable, seconds, _IsEnableMessage, messageTimer_, &MessageManager::DisableMessageHud,
      [this] { PopIn(*_UiMessageManager->_TransformMessageHud); });
}

void MessageManager::ShowWave(std::string_view text, float _time) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformWave) return;
  Journal().emplace_back(text);
  SetText(_UiMessageManager->_WaveText, text);
  // Wave has its own time, flag and timer, so it can stand beside a message without either cutting
  // the other short.
  Arm(_TimeWaveDisable, _time, _IsEnableWave, waveTimer_, &MessageManager::DisableWaveHud,
      [this] { PopIn(*_UiMessageManager->_TransformWave); });
}

void MessageManager::ShowAlarm(std::string_view text) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformAlarmHud) return;
  platform::Text* label = _UiMessageManager->_AlarmText;
  // An empty text keeps what the label already says, and the journal then records the label's text
  // instead of an empty line.
  if (!text.empty()) SetText(label, text);
  Journal().emplace_back(label ? std::string_view(label->text) : text);
  Arm(_TimeAlarmDisable, kAlarmSeconds, _IsEnableAlarm, alarmTimer_,
      &MessageManager::DisableAlarmHud, [this] { StartAlarmAnimation(); });
}

void MessageManager::ShowNotice(std::string_view text, std::string_view icon) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformNoticeHud) return;
  Journal().emplace_back(text);
  SetText(_UiMessageManager->_NoticeText, text);
  if (_UiMessageManager->_NoticeIcon) _UiMessageManager->_NoticeIcon->sprite = std::string(icon);
  Arm(_TimeDisableNotice, kNoticeSeconds, _IsEnableNotice, noticeTimer_,
      &MessageManager::DisableNoticeHud, [this] {
        PopIn(*_UiMessageManager->_TransformNoticeHud);
        // Played in the opening step, so a notice that replaces one still showing makes no second
        // sound.
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::NoticeMissionCompleted,
                                              -1);
      });
}

void MessageManager::ShowForceMessage(std::string_view text, bool can_close,
                                      std::function<void()> onCompleted,
                                      std::function<void()> onClose) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformForceGroup) return;
  Journal().emplace_back(text);
  SetText(_UiMessageManager->_ForceText, text);
  if (_UiMessageManager->transform_close_update) {
    _UiMessageManager->transform_close_update->SetActive(can_close);
  }
  // A second force message replaces the callbacks of the first, which are then dropped without
  // being called.
  _OnCompletedForceMessage = std::move(onCompleted);
  OnCloseForceMessage = std::move(onClose);
  _UiMessageManager->_TransformForceGroup->SetActive(true);
}

// Dereferences the panel unchecked: ShowAlarm tests it before Arm can call this.
void MessageManager::StartAlarmAnimation() {
  platform::Node& panel = *_UiMessageManager->_TransformAlarmHud;
  panel.SetActive(true);
  platform::Node* band = _UiMessageManager->LoopBackground;
  if (band) {
    platform::Tweens::Kill(band);
    band->SetActive(true);
    // Only x is changed, so the band keeps the height and depth it has in the scene.
    platform::Vec3 at = band->localPosition();
    at.x = kAlarmSweepFromX;
    band->SetLocalPosition(at);
    at.x = kAlarmSweepToX;
    platform::Tweens::MoveLocal(*band, at, kAlarmSweepSeconds).SetEase(platform::Ease::Linear);
  }
  platform::CanvasGroup* group = _UiMessageManager->_AlarmGroup;
  // Without a group there is no pulse, and the band stays on until DisableAlarmHud hides it.
  if (!group) return;
  platform::Tweens::Kill(group);
  group->alpha = 1.0f;
  platform::Tweens::Fade(*group, kAlarmDimmed, kAlarmPulseSeconds)
      .SetLoops(kAlarmPulseLoops, platform::LoopType::Yoyo)
      .OnComplete([group, band] {
        // Makes the strip invisible when the pulse ends; the panel node itself stays active until
        // DisableAlarmHud. The next start sets alpha back to 1.
        group->alpha = 0.0f;
        if (band) band->SetActive(false);
      });
}

// Counts in whole seconds, taking one off before each wait, so a fraction is rounded up: 2.5 waits
// at 2.5, 1.5 and 0.5 and closes after 3 seconds. Arm may set `remaining` anew, but it also stops
// this routine and starts another. The close comes last because it stops the timer it is called
// from.
platform::Routine MessageManager::ChannelTimer(float& remaining, Close close) {
  while (remaining > 0.0f) {
    remaining -= 1.0f;
    co_await platform::WaitForSeconds{1.0f};
  }
  (this->*close)();
}

// Kills the tween first, so a pop-in cut short does not go on scaling a hidden panel. `panel` must
// not be null; the callers check it.
void MessageManager::Hide(platform::Node* panel) {
  platform::Tweens::Kill(panel);
  panel->SetActive(false);
}

void MessageManager::DisableMessageHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformMessageHud) return;
  if (_UiMessageManager->_MessageBackground) {
    _UiMessageManager->_MessageBackground->color = platform::Color::White();
  }
  // With the flag left true, Arm would take the panel as showing and not open it for the next
  // message.
  _IsEnableMessage = false;
  // Needed when the channel is closed early, or the old countdown would still run to its own
  // close.
  StopCoroutine(messageTimer_);
  Hide(_UiMessageManager->_TransformMessageHud);
}

void MessageManager::DisableWaveHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformWave) return;
  _IsEnableWave = false;
  StopCoroutine(waveTimer_);
  Hide(_UiMessageManager->_TransformWave);
}

void MessageManager::DisableAlarmHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformAlarmHud) return;
  _IsEnableAlarm = false;
  StopCoroutine(alarmTimer_);
  // The pulse runs on the group and the sweep on the band, so hiding the panel alone would stop
  // neither.
  if (_UiMessageManager->_AlarmGroup) platform::Tweens::Kill(_UiMessageManager->_AlarmGroup);
  if (_UiMessageManager->LoopBackground) Hide(_UiMessageManager->LoopBackground);
  Hide(_UiMessageManager->_TransformAlarmHud);
}

void MessageManager::DisableNoticeHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformNoticeHud) return;
  _IsEnableNotice = false;
  StopCoroutine(noticeTimer_);
  Hide(_UiMessageManager->_TransformNoticeHud);
}

// Hides the panel only: the stored callbacks are neither called nor cleared.
void MessageManager::DisableForceHud() {
  if (!_UiMessageManager || !_UiMessageManager->_TransformForceGroup) return;
  Hide(_UiMessageManager->_TransformForceGroup);
}

// The force message keeps no flag of its own, so the node's active state is the answer.
bool MessageManager::isForceShowing() const {
  return _UiMessageManager && _UiMessageManager->_TransformForceGroup &&
         _UiMessageManager->_TransformForceGroup->activeSelf();
}

// Clears both callbacks before calling one, so at most one of the pair runs for a force message,
// and a second call does nothing. The panel is not hidden here.
void MessageManager::DoCompletedForceMessage() {
  // Taken out first: the callback may show the next force message.
  OnCloseForceMessage = nullptr;
  if (auto callback = std::exchange(_OnCompletedForceMessage, nullptr)) callback();
}

// The mirror case: the completion callback is dropped and the close callback runs once.
void MessageManager::DoCloseForceMessage() {
  _OnCompletedForceMessage = nullptr;
  if (auto callback = std::exchange(OnCloseForceMessage, nullptr)) callback();
}

std::vector<std::pair<std::string, std::string>> MessageManager::ShowingTexts() const {
  std::vector<std::pair<std::string, std::string>> showing;
  if (!_UiMessageManager) return showing;
  // A channel that is showing but has no label is left out, as there is no text to report.
  const auto add = [&showing](bool shown, const char* channel, const platform::Text* label) {
    if (shown && label) showing.emplace_back(channel, label->text);
  };
  add(_IsEnableMessage, "message", _UiMessageManager->_MessageText);
  add(_IsEnableWave, "wave", _UiMessageManager->_WaveText);
  add(_IsEnableAlarm, "alarm", _UiMessageManager->_AlarmText);
  add(_IsEnableNotice, "notice", _UiMessageManager->_NoticeText);
  add(isForceShowing(), "force", _UiMessageManager->_ForceText);
  return showing;
}

// Hands each text out once: the exchange leaves an empty journal behind.
std::vector<std::string> MessageManager::TakeShownTexts() { return std::exchange(Journal(), {}); }

void MessageManagerExtension::ShowMessage(const void*, std::string_view text) {
  // With no manager the text is dropped, neither shown nor journaled.
  if (MessageManager::Instance) MessageManager::Instance->ShowMessage(text);
}
