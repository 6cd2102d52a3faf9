// A scroll view's state as its paging and snapping helpers see it: the axes it scrolls along,
// its normalised position (0 .. 1 on each axis), its velocity and its elasticity. Drags reach
// the helpers through their own begin, drag and end calls.
#pragma once

#include "platform/math.h"
#include "platform/node.h"

namespace platform {

class ScrollRect : public Component {
 public:
  bool horizontal = true;
  bool vertical = false;
  float elasticity = 0.1f;
  Vec2 normalizedPosition{0.0f, 0.0f};
  Vec2 velocity{0.0f, 0.0f};
};

}  // namespace platform
