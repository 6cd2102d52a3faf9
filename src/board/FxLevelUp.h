// The pooled "level up" label: shown over a world position, its text climbs one world unit in
// 0.35 s and hides; the pool's timer takes the object back.
#pragma once

#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FxLevelUp : public platform::Component {
 public:
  static constexpr float kDuration = 0.35f;
  static constexpr float kRiseUnits = 1.0f;

  platform::Text* text_level_up = nullptr;

  void Init(platform::Vec3 worldPosition);
};
