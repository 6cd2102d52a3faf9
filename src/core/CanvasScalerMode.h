// Screen fitting of the interface: narrow screens match the reference width, the others
// its height; TopSafeArea moves its node below a notch.
#pragma once

#include "platform/node.h"

class CanvasScalerMode : public platform::Behaviour {
 public:
  // Screens narrower than this width/height ratio match the width.
  static constexpr float kWidthMatchRatio = 0.5622189f;
  void Start() override;
};

class TopSafeArea : public platform::Behaviour {
 public:
  void Start() override;
};
