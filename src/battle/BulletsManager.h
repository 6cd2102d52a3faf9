// Moves every flying bullet on one fixed tick of 0.0167 s of game time, after each frame,
// in registration order; the battle and board pauses freeze them in place.
#pragma once

#include <vector>

#include "battle/IBullets.h"
#include "core/Singleton.h"
#include "platform/routine.h"
#include "platform/time.h"

class BulletsManager : public Singleton<BulletsManager> {
 public:
  static constexpr float kTickSeconds = platform::Time::fixedDeltaTime;
  // A frame longer than this many ticks (a stall) moves the bullets only this far.
  static constexpr int kMaxTicksPerFrame = 8;

  // Flying bullets in registration order; `size_bullets` is their count.
  std::vector<IBullets*> iBullets;
  int size_bullets = 0;
  bool IsUpdate = false;
  platform::RoutineHandle handle_Update;

  void Register(IBullets* value);
  void UnRegister(IBullets* value);
  // Sends every flying bullet back to its pool (the argument is not used).
  void DestroyAll(bool value);

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  platform::Routine UpdateRoutine();
  void Tick();

  platform::FixedTick tick_;
};
