// What the bullet manager drives: a bullet's list membership and its two steps per tick.
#pragma once

#include <string_view>

class IBullets {
 public:
  virtual ~IBullets() = default;
  // Joins or leaves the manager's list, once each.
  virtual void Register() = 0;
  virtual void UnRegister() = 0;
  // One simulation step, then one placement step.
  virtual void IUpdate() = 0;
  virtual void IRenderer() = 0;
  // Leaves the list and goes back to its pool.
  virtual void IDestroy() = 0;
  // The tag of the colliders its casts look for.
  virtual std::string_view TargetTag() const = 0;

 protected:
  IBullets() = default;
  IBullets(const IBullets&) = default;
  IBullets& operator=(const IBullets&) = default;
};
