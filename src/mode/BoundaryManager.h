// The box around the play field, half as large again as the view: shots and pick-ups that
// leave it go back to their pools. The physics reports only entries, so the box looks at
// the objects under its watched roots (the pool registers) once a frame instead.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/node.h"

class BoundaryManager : public platform::Behaviour {
 public:
  // The roots whose children are looked at: objects tagged "Projectile" or "Bonus" that
  // carry a PoolComponent naming their pool.
  std::vector<platform::Node*> watched;

  void Start() override;
  void LateUpdate() override;

  // Full width and height of the box, centred on the node.
  platform::Vec2 size() const { return size_; }
  bool Contains(platform::Vec3 point) const;

 private:
  platform::Vec2 size_{};
};
