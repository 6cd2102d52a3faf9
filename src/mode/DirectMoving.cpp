// Straight flight along the node's up axis.
#include "mode/DirectMoving.h"

#include <cmath>
#include <numbers>

#include "platform/time.h"

// Rotation counts counterclockwise from straight up: 0 gives (0, 1), 90 gives (-1, 0), 180 gives
// (0, -1), straight down.
void DirectMoving::Update() {
  const float radians = node().rotation() * std::numbers::pi_v<float> / 180.0f;
  const float step = speed * platform::Time::deltaTime();
  const platform::Vec3 up{-std::sin(radians), std::cos(radians), 0.0f};
  node().SetPosition(node().position() + up * step);
}
