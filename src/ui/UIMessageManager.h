// The view of the on-screen messages: the message bar with its text and background.
#pragma once

#include "platform/node.h"
#include "platform/widgets.h"

class UIMessageManager : public platform::Component {
 public:
  platform::Node* _TransformMessageHud = nullptr;
  platform::Text* _MessageText = nullptr;
  platform::Image* _MessageBackground = nullptr;

  // Builds the view's nodes under `canvas`.
  static UIMessageManager& Create(platform::Node& canvas);
};
