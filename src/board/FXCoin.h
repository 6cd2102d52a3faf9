// A pooled floating amount text: shown over a world position, it climbs one world unit in
// half a second and goes back to its pool.
#pragma once

#include <string_view>

#include "core/PoolEnums.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FXCoin : public platform::Component {
 public:
  static constexpr float kDuration = 0.5f;
  static constexpr float kRiseUnits = 1.0f;

  platform::Text* _TextCoins = nullptr;
  PoolEnums::PoolId _PoolId = PoolEnums::PoolId::None;

  // Shows `prefix` and `value` over `worldPosition` (seen through the main camera; the text
  // lives in the interface) and starts the climb.
  void Enable(platform::Vec3 worldPosition, std::string_view prefix, std::string_view value);
};
