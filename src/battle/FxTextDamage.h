// A floating damage number: it pops up from half size at the hit, rises one world unit in
// 0.5 s and goes back to its pool. It lives in the interface, over the world point.
#pragma once

#include <string_view>

#include "core/PoolEnums.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FxTextDamage : public platform::Component {
 public:
  static constexpr float kDuration = 0.5f;
  static constexpr float kStartScale = 0.5f;
  // World units the text climbs.
  static constexpr float kRise = 1.0f;

  platform::Text* text_damage = nullptr;
  // Its own pool: FxTextDamage for normal hits, FxTextCritDamage for critical ones.
  PoolEnums::PoolId PoolId = PoolEnums::PoolId::FxTextDamage;

  // Shows `value` at the world `position` and starts the pop and the rise.
  void Init(platform::Vec3 position, std::string_view value);
};
