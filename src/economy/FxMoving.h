// A carrier that moves its object back and forth between two x positions at a random speed;
// at each end it turns round, flips its sprite, takes a new random height and speed and
// tells its listeners. It holds still while the game is paused.
#pragma once

#include <functional>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/widgets.h"

class FxMoving : public platform::Behaviour {
 public:
  static constexpr float kMinSpeed = 0.8f;
  static constexpr float kMaxSpeed = 1.0f;

  // Scene values: the two ends (only their x counts, and the start's y as the base height)
  // and how far the height may wander up and down.
  platform::Vec3 _PositionStart;
  platform::Vec3 _PositionEnd;
  platform::Vec3 _OffsetRandomUp;
  platform::Vec3 _OffsetRandomDown;
  platform::Node* transform = nullptr;
  platform::SpriteRenderer* sprite = nullptr;

  // The current position of the object.
  platform::Vec3 _TransformPosition;
  // True while moving towards the end, false towards the start.
  bool _Direction = true;
  float _Speed = kMinSpeed;
  std::function<void()> OnMovingEnd;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Turn();
  void DrawHeightAndSpeed();

  // Its own draws leave the game's main random sequence alone.
  platform::RandomStream random_{0xf1f0};
};
