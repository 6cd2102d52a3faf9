// Builds the view of the on-screen messages over the game scene's interface.
#pragma once

#include "platform/node.h"
#include "ui/UIMessageManager.h"

struct MessageBuilder {
  // The channels' nodes under `canvas`; call it last, or move the view's root last, so the
  // messages draw over every other widget.
  static UIMessageManager& Build(platform::Node& canvas);
};
