// Keeps the shooting mode's car inside its borders (the lower screen) and, while one touch
// is down, steers it towards the touch's x at a capped speed.
#pragma once

#include "core/Singleton.h"
#include "platform/math.h"

class PlayerCarMoving : public Singleton<PlayerCarMoving> {
 public:
  static constexpr float kMaxSpeed = 30.0f;  // world units per second

  struct Borders {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
  };

  bool isControlActive = true;
  // Distances of the borders from the view's left, bottom, right and top edges.
  float minXOffset = 0.0f;
  float minYOffset = 0.0f;
  float maxXOffset = 0.0f;
  float maxYOffset = 0.0f;
  Borders borders;

  void Start() override;
  void Update() override;

  // The point moved inside the borders, with z 0.
  platform::Vec3 Clamp(platform::Vec3 position) const;
};
