// The view of the on-screen messages: the message bar with its text and background, the wave
// banner and the alarm strip with its sweeping band.
#pragma once

#include "platform/node.h"
#include "platform/widgets.h"

class UIMessageManager : public platform::Component {
 public:
  // The strip's own text, shown when an alarm comes without one.
  static constexpr const char* kAlarmText = "BOSS 来袭";

  platform::Node* _TransformMessageHud = nullptr;
  platform::Text* _MessageText = nullptr;
  platform::Image* _MessageBackground = nullptr;
  platform::Node* _TransformWave = nullptr;
  platform::Text* _WaveText = nullptr;
  platform::Node* _TransformAlarmHud = nullptr;
  platform::CanvasGroup* _AlarmGroup = nullptr;
  platform::Text* _AlarmText = nullptr;
  platform::Node* LoopBackground = nullptr;

  // Builds the view's nodes under `canvas`.
  static UIMessageManager& Create(platform::Node& canvas);
};
