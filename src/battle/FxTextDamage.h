// A floating damage number: it pops up from half size at the hit, rises one world unit in
// 0.5 s and goes back to its pool. It lives in the interface, over the world point; texts
// that follow each other take turns in a few lanes about it, so that the hits of a burst
// (two bullets of a row land together) stay readable instead of piling up.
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
  // World offsets of the lanes from the hit, taken in turn; five lanes cover a text's life
  // at ten hits a second.
  static constexpr platform::Vec2 kLanes[] = {
      {0.0f, 0.0f}, {-0.6f, 0.3f}, {0.6f, 0.15f}, {-0.3f, 0.6f}, {0.3f, 0.45f}};

  platform::Text* text_damage = nullptr;
  // Its own pool: FxTextDamage for normal hits, FxTextCritDamage for critical ones.
  PoolEnums::PoolId PoolId = PoolEnums::PoolId::FxTextDamage;

  // Shows `value` at the world `position` and starts the pop and the rise.
  void Init(platform::Vec3 position, std::string_view value);

 private:
  // The lane of the next text, shared by all of them: only the picture depends on it.
  static inline unsigned nextLane_ = 0;
};
