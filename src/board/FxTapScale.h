// The bounce of a car that pays: it pops to 1.3 times its size and settles back.
#pragma once

#include "platform/node.h"

struct FxTapScale {
  static constexpr float kFrom = 1.3f;
  static constexpr float kDuration = 0.1f;

  // Plays the bounce on `target`, unless a tween is already moving or scaling it.
  static void Play(platform::Node& target);
};
