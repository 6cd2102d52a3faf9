// The orthographic camera: converts between screen points of the reference canvas and
// world units. The camera looks at its node's position; 100 screen points make one unit
// at the default size, so the world view is 7.2 x 12.8 units.
#pragma once

#include "platform/math.h"
#include "platform/node.h"

namespace platform {

class Camera : public Component {
 public:
  ~Camera() override;

  float orthographicSize = 6.4f;  // half the view height in world units

  float pointsPerUnit() const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;

  // The camera the game views the world through (the last one enabled), or null.
  static Camera* main();
  static void SetMain(Camera* camera);
};

}  // namespace platform
