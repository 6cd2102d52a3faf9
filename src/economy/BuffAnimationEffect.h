// The reward flight of the boosts and the buff offer: an icon flies through three fixed
// points, half a second each, then hides at its rest position.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class BuffAnimationEffect : public platform::Behaviour {
 public:
  static constexpr platform::Vec3 kSteps[3] = {
      {0.0f, 39.0f, 0.0f}, {10.0f, 42.04f, 0.0f}, {1120.0f, 380.4f, 0.0f}};
  static constexpr float kStepSeconds = 0.5f;
  // Where the buff offer's icon rests; the boost dialogs set their own.
  static constexpr platform::Vec3 kBuffRest{-1180.0f, -319.37f, 0.0f};

  // Shown while flying; the flying icon and its image.
  platform::Node* aninationtTransform = nullptr;
  platform::Node* aninationtobj = nullptr;
  platform::Image* icon = nullptr;
  platform::Vec3 rest = kBuffRest;

  // Plays the flight, with `sprite` on the icon when given; `done` runs at its end. A flight
  // under way is cut short (its `done` does not run).
  void Player_AninationtEffect(const std::string* sprite = nullptr,
                               std::function<void()> done = {});
  bool IsPlaying() const { return flight_.IsActive(); }

  void OnDestroy() override;

 private:
  platform::Tween flight_;
};
