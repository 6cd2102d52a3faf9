// Something on the board that earns coins on its own cycle: the idle ticker runs one timed
// loop per registered earner and asks it to pay at the end of every cycle.
#pragma once

#include "platform/math.h"

class IIdle {
 public:
  virtual ~IIdle() = default;

  // Joins (or leaves) the idle ticker and the earning sum.
  virtual void IdleRegister() = 0;
  virtual void IdleUnRegister() = 0;
  // Pays one cycle's earning.
  virtual void EarnCoins() = 0;
  virtual platform::Vec3 GetPosition() const = 0;
  // True once the earner has left the ticker: its loop ends.
  virtual bool IsStop() const = 0;
};
