// One reward badge of a mission row: the amount and the reward kind's icon.
#pragma once

#include "core/tables/MissionData.h"
#include "platform/widgets.h"

struct MissionReward {
  platform::Node* root = nullptr;
  platform::Text* text_value = nullptr;
  platform::Image* icon = nullptr;
  platform::Image* mask = nullptr;

  void Set(const MissionData::MissionReward& reward);
  // A mask covers the badge while its row is not complete.
  void SetMasked(bool masked);
};
