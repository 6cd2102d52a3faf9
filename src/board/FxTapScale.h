// The bounce of a car that pays: its scale jumps to 1.3 and eases back to 1 in 0.1 s (out-back).
// It steps itself each frame while it runs, rather than through a tween, so that the idle
// payments of a steady board allocate nothing; the component is added to a car once and kept.
#pragma once

#include "platform/node.h"

class FxTapScale : public platform::Behaviour {
 public:
  static constexpr float kFrom = 1.3f;
  static constexpr float kDuration = 0.1f;

  // Plays the bounce on `target`, unless a tween is already moving or scaling it.
  static void Play(platform::Node& target);

  void Update() override;

 private:
  void Begin();
  double startTime_ = 0.0;
};
