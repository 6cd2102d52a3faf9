// The view of the on-screen messages: the message bar with its text and background, the wave
// banner, the alarm strip with its sweeping band, the notice with its icon and the blocking
// force message with its accept and close buttons. Its nodes are built by game/MessageBuilder.
#pragma once

#include "platform/node.h"
#include "platform/widgets.h"

class UIMessageManager : public platform::Component {
 public:
  // The strip's own text, shown when an alarm comes without one.
  static constexpr const char* kAlarmText = "BOSS 来袭";

  platform::Node* _TransformMessageHud = nullptr;
  platform::Text* _MessageText = nullptr;
  // The bar's rim; its colour is that of a coloured message, white otherwise.
  platform::Image* _MessageBackground = nullptr;
  platform::Node* _TransformWave = nullptr;
  platform::Text* _WaveText = nullptr;
  platform::Node* _TransformAlarmHud = nullptr;
  platform::CanvasGroup* _AlarmGroup = nullptr;
  platform::Text* _AlarmText = nullptr;
  platform::Node* LoopBackground = nullptr;
  platform::Node* _TransformNoticeHud = nullptr;
  platform::Text* _NoticeText = nullptr;
  platform::Image* _NoticeIcon = nullptr;
  platform::Node* _TransformForceGroup = nullptr;
  platform::Text* _ForceText = nullptr;
  platform::Node* transform_close_update = nullptr;

  // The force message's buttons: the tap sound, the group hidden, then the callback.
  void AcceptMessage();
  void CloseForceMessage();
};
