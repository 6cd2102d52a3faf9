// Message bar channel and the journal of shown texts.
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

}  // namespace

void MessageManager::ShowMessage(std::string_view text) { OpenMessage(text, kMessageSeconds); }

void MessageManager::ShowMessage(std::string_view text, float _time) { OpenMessage(text, _time); }

void MessageManager::ShowMessage(std::string_view text, platform::Color _color) {
  if (_UiMessageManager && _UiMessageManager->_MessageBackground) {
    _UiMessageManager->_MessageBackground->color = _color;
  }
  OpenMessage(text, kColouredMessageSeconds);
}

void MessageManager::OpenMessage(std::string_view text, float seconds) {
  if (!_UiMessageManager || !_UiMessageManager->_TransformMessageHud) return;
  Journal().emplace_back(text);
  if (_UiMessageManager->_MessageText) _UiMessageManager->_MessageText->text = std::string(text);
  _TimeDisable = seconds;
  if (_IsEnableMessage) return;
  _IsEnableMessage = true;
  platform::Node& bar = *_UiMessageManager->_TransformMessageHud;
  bar.SetActive(true);
  bar.SetLocalScale({0, 0, 0});
  platform::Tweens::Scale(bar, 1.0f, 0.2f).SetEase(platform::Ease::OutBack);
  messageTimer_ = StartCoroutine(MessageTimer());
}

// Counts the remaining time down in whole seconds, so a time t shows for ceil(t) seconds.
platform::Routine MessageManager::MessageTimer() {
  while (_TimeDisable > 0.0f) {
    _TimeDisable -= 1.0f;
    co_await platform::WaitForSeconds{1.0f};
  }
  _IsEnableMessage = false;
  DisableMessageHud();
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

std::vector<std::string> MessageManager::TakeShownTexts() { return std::exchange(Journal(), {}); }

void MessageManagerExtension::ShowMessage(const void*, std::string_view text) {
  if (MessageManager::Instance) MessageManager::Instance->ShowMessage(text);
}
