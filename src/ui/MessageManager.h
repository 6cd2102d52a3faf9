// Transient texts over the game on three channels: the message bar, the wave banner and the
// alarm strip. A new text on a showing channel replaces its text and restarts its time. Every
// shown text is also kept in a journal that the headless host reads.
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
  static constexpr float kAlarmSeconds = 4.0f;

  UIMessageManager* _UiMessageManager = nullptr;

  void ShowMessage(std::string_view text);
  void ShowMessage(std::string_view text, float _time);
  void ShowMessage(std::string_view text, platform::Color _color);
  void ShowWave(std::string_view text, float _time);
  // The strip keeps its own text when `text` is empty.
  void ShowAlarm(std::string_view text);
  void DisableMessageHud();
  void DisableWaveHud();
  void DisableAlarmHud();

  bool isMessageShowing() const { return _IsEnableMessage; }
  bool isWaveShowing() const { return _IsEnableWave; }
  bool isAlarmShowing() const { return _IsEnableAlarm; }

  // Texts shown since the last call, oldest first.
  static std::vector<std::string> TakeShownTexts();

 private:
  void OpenMessage(std::string_view text, float seconds);
  // Counts the remaining time down in whole seconds, so a time t shows for ceil(t) seconds,
  // then closes the channel.
  platform::Routine ChannelTimer(float& remaining, void (MessageManager::*close)());
  void PopIn(platform::Node& panel);
  void StartAlarmAnimation();

  float _TimeDisable = 0.0f;
  bool _IsEnableMessage = false;
  float _TimeWaveDisable = 0.0f;
  bool _IsEnableWave = false;
  float _TimeAlarmDisable = 0.0f;
  bool _IsEnableAlarm = false;
  platform::RoutineHandle messageTimer_;
  platform::RoutineHandle waveTimer_;
  platform::RoutineHandle alarmTimer_;
};

struct MessageManagerExtension {
  static void ShowMessage(const void* sender, std::string_view text);
};
