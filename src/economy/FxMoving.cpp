// The bonus carrier's back-and-forth flight.
#include "economy/FxMoving.h"

#include <cmath>

#include "core/GameCommonVariable.h"
#include "platform/random.h"
#include "platform/time.h"

// Flies an object to and fro between two x positions. Start places it at a randomly chosen end;
// each Update moves it one step, and on arrival Turn reverses it, draws a new height and speed and
// calls OnMovingEnd.
void FxMoving::Start() {
  const platform::RandomStream::Scope draws(random_);
  _Direction = platform::Random::Range(0, 2) == 0;
  _TransformPosition = _Direction ? _PositionStart : _PositionEnd;
  DrawHeightAndSpeed();
  if (sprite) sprite->flipX = !_Direction;
  if (transform) transform->SetLocalPosition(_TransformPosition);
}

void FxMoving::Update() {
  // A paused game holds its flight still, as it holds the battle.
  if (!transform || GameCommonVariable::AnyPause()) return;
  const float targetX = _Direction ? _PositionEnd.x : _PositionStart.x;
  const float step = _Speed * platform::Time::deltaTime();
  const float distance = targetX - _TransformPosition.x;
  // Lands exactly on the end instead of passing it: with 0.01 left and a step of 0.016, x becomes
  // targetX.
  if (std::abs(distance) <= step) {
    _TransformPosition.x = targetX;
    Turn();
  } else {
    _TransformPosition.x += distance > 0.0f ? step : -step;
  }
  transform->SetLocalPosition(_TransformPosition);
}

void FxMoving::Turn() {
  _Direction = !_Direction;
  if (sprite) sprite->flipX = !_Direction;
  DrawHeightAndSpeed();
  if (OnMovingEnd) OnMovingEnd();
}

void FxMoving::DrawHeightAndSpeed() {
  const platform::RandomStream::Scope draws(random_);
  // Measured from the start's y each time, so the offsets don't add up over the turns.
  _TransformPosition.y =
      _PositionStart.y + platform::Random::Range(-_OffsetRandomDown.y, _OffsetRandomUp.y);
  _Speed = platform::Random::Range(kMinSpeed, kMaxSpeed);
}
