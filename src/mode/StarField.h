// The shooting mode's backdrop in motion: small stars drift down the view and come back in at
// the top, so that the field seems to fly towards the car.
#pragma once

#include "platform/node.h"

class StarField : public platform::Behaviour {
 public:
  // The view's half height in world units: a star below it starts again above it.
  float halfHeight = 6.4f;

  void LateUpdate() override;
};
