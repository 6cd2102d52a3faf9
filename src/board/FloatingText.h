// Where the interface shows a world point, for the floating texts that live in the interface
// over the world: the screen point of the world point, and how many points one world unit
// upwards spans there.
#pragma once

#include "platform/camera.h"
#include "platform/math.h"

namespace floating_text {

inline platform::Vec3 ScreenPoint(platform::Vec3 world) {
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 screen = camera ? camera->WorldToScreenPoint(world) : world.XY();
  return {screen.x, screen.y, 0.0f};
}

inline float PointsUp(platform::Vec3 world, float units) {
  return ScreenPoint(world + platform::Vec3{0.0f, units, 0.0f}).y - ScreenPoint(world).y;
}

}  // namespace floating_text
