// Transient texts over the game on five channels: the message bar, the wave banner, the
// alarm strip, the notice with an icon, and the blocking force message that waits for its
// accept or close button. A new text on a showing timed channel replaces its text and starts
// its time again, so the latest text stays its whole time. Every shown text is also kept in
// a journal that the headless host reads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "ui/UIMessageManager.h"

class MessageManager : public Singleton<MessageManager> {
 public:
  static constexpr float kMessageSeconds = 1.0f;
  static constexpr float kColouredMessageSeconds = 1.5f;
  static constexpr float kAlarmSeconds = 4.0f;
  static constexpr float kNoticeSeconds = 2.0f;

  UIMessageManager* _UiMessageManager = nullptr;

  void ShowMessage(std::string_view text);
  void ShowMessage(std::string_view text, float _time);
  void ShowMessage(std::string_view text, platform::Color _color);
  void ShowWave(std::string_view text, float _time);
  // The strip keeps its own text when `text` is empty.
  void ShowAlarm(std::string_view text);
  // Plays the notice sound when the notice opens (not when it only changes text).
  void ShowNotice(std::string_view text, std::string_view icon);
  // Stays until one of its buttons is tapped; the close button shows only if `can_close`.
  void ShowForceMessage(std::string_view text, bool can_close, std::function<void()> onCompleted,
                        std::function<void()> onClose);
  void DisableMessageHud();
  void DisableWaveHud();
  void DisableAlarmHud();
  void DisableNoticeHud();
  void DisableForceHud();
  // Run the stored callback once and forget it.
  void DoCompletedForceMessage();
  void DoCloseForceMessage();

  bool isMessageShowing() const { return _IsEnableMessage; }
  bool isWaveShowing() const { return _IsEnableWave; }
  bool isAlarmShowing() const { return _IsEnableAlarm; }
  bool isNoticeShowing() const { return _IsEnableNotice; }
  bool isForceShowing() const;

  // The texts of the channels showing now, by channel name, for the host's dump.
  std::vector<std::pair<std::string, std::string>> ShowingTexts() const;
  // Texts shown since the last call, oldest first.
  static std::vector<std::string> TakeShownTexts();

 private:
  using Close = void (MessageManager::*)();
  // Sets the time, opens the channel with `open` when it was closed and (re)starts its timer.
  void Arm(float& remaining, float seconds, bool& showing, platform::RoutineHandle& timer,
           Close close, const std::function<void()>& open);
  // Counts the remaining time down in whole seconds, so a time t shows for ceil(t) seconds,
  // then closes the channel.
  platform::Routine ChannelTimer(float& remaining, Close close);
  void OpenMessage(std::string_view text, float seconds);
  void PopIn(platform::Node& panel);
  void StartAlarmAnimation();
  static void Hide(platform::Node* panel);

  float _TimeDisable = 0.0f;
  bool _IsEnableMessage = false;
  float _TimeWaveDisable = 0.0f;
  bool _IsEnableWave = false;
  float _TimeAlarmDisable = 0.0f;
  bool _IsEnableAlarm = false;
  float _TimeDisableNotice = 0.0f;
  bool _IsEnableNotice = false;
  std::function<void()> _OnCompletedForceMessage;
  std::function<void()> OnCloseForceMessage;
  platform::RoutineHandle messageTimer_;
  platform::RoutineHandle waveTimer_;
  platform::RoutineHandle alarmTimer_;
  platform::RoutineHandle noticeTimer_;
};

struct MessageManagerExtension {
  static void ShowMessage(const void* sender, std::string_view text);
};
