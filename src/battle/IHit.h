// What a bullet hits: the enemy side implements IHit on the node that carries its
// collider; bullets find it from the collider their cast or overlap returned.
#pragma once

#include "platform/node.h"
#include "platform/physics.h"

class IHit {
 public:
  virtual ~IHit() = default;
  // Takes `damage` × 1000^`damageUnit` hit points off.
  virtual void OnHit(double damage, int damageUnit) = 0;

 protected:
  IHit() = default;
  IHit(const IHit&) = default;
  IHit& operator=(const IHit&) = default;
};

// The IHit of the collider's node, or else of its nearest ancestor that has one; null when
// none does.
inline IHit* HitOf(const platform::Collider2D& collider) {
  for (const platform::Node* node = &collider.node(); node; node = node->parent()) {
    if (IHit* hit = node->Get<IHit>()) return hit;
  }
  return nullptr;
}
