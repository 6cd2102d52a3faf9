// The idle ticker: one timed loop per registered earner, which pays at the end of every
// earning cycle. Nothing runs per frame; each loop sleeps on the game clock between cycles.
#pragma once

#include <vector>

#include "board/IIdle.h"
#include "core/Singleton.h"
#include "platform/routine.h"

class GameIdleAction : public Singleton<GameIdleAction> {
 public:
  // The registered earners and their running loops, in the same order.
  std::vector<IIdle*> idle_object;
  std::vector<platform::RoutineHandle> handle_idle_enumerator;

  // Registers an earner once (a second registration is ignored) and starts its loop with a
  // cycle of `time` seconds.
  void RegisterIdle(IIdle* iIdle, float time);
  // Stops the earner's loop at once and forgets it.
  void UnRegisterIdle(IIdle* idle);
  bool IsRegistered(const IIdle* idle) const;

 protected:
  void OnSingletonDestroy() override;

 private:
  platform::Routine IdleLoop(IIdle* idle, float time);
};
