// Moves its object along its own up axis at a fixed speed, every frame (scaled time).
#pragma once

#include "platform/node.h"

class DirectMoving : public platform::Behaviour {
 public:
  // World units per second.
  float speed = 0.0f;

  void Update() override;
};
