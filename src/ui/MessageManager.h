// Transient texts over the game. The message bar shows a text for a while; a new text while
// it shows replaces the text and restarts the time. Every shown text is also kept in a
// journal that the headless host reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "ui/UIMessageManager.h"

class MessageManager : public Singleton<MessageManager> {
 public:
  UIMessageManager* _UiMessageManager = nullptr;

  void ShowMessage(std::string_view text);
  void ShowMessage(std::string_view text, float _time);
  void ShowMessage(std::string_view text, platform::Color _color);
  void DisableMessageHud();

  bool isMessageShowing() const { return _IsEnableMessage; }

  // Texts shown since the last call, oldest first.
  static std::vector<std::string> TakeShownTexts();

 private:
  void OpenMessage(std::string_view text, float seconds);
  platform::Routine MessageTimer();

  float _TimeDisable = 0.0f;
  bool _IsEnableMessage = false;
  platform::RoutineHandle messageTimer_;
};

struct MessageManagerExtension {
  static void ShowMessage(const void* sender, std::string_view text);
};
