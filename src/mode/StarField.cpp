// Wrapping of the backdrop's stars.
#include "mode/StarField.h"

// Lifts a child at y = -7.0 by 13.8 to 6.8, so the overshoot and the stars' spacing survive.
void StarField::LateUpdate() {
  for (const auto& child : node().children()) {
    platform::Vec3 at = child->localPosition();
    if (at.y >= -halfHeight - 0.5f) continue;
    at.y += 2.0f * halfHeight + 1.0f;
    child->SetLocalPosition(at);
  }
}
