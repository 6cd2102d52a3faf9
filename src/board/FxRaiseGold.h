// A floating amount text: shown over a world position, it rises and fades, then goes back to
// its pool.
#pragma once

#include <string_view>

#include "core/PoolEnums.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FxRaiseGold : public platform::Component {
 public:
  static constexpr float kDuration = 0.8f;
  // Interface points the text starts above its world position, and climbs over its life.
  static constexpr float kLift = 50.0f;
  static constexpr float kRise = 90.0f;

  PoolEnums::PoolId poolID = PoolEnums::PoolId::FxRaiseGold;
  platform::Text* text = nullptr;

  // Shows `prefix` and `value` over `worldPosition` (seen through the main camera; the text
  // lives in the interface) and starts the rise.
  void Init(platform::Vec3 worldPosition, std::string_view prefix, std::string_view value);
};
