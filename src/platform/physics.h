// 2D trigger physics: box and circle colliders on nodes, enter events between overlapping
// colliders, box casts and circle overlaps. Plain geometry; a uniform grid over the placed
// shapes keeps the cost in line with colliders plus queries rather than their product.
//
// Implemented:
//   - BoxCollider2D (centre offset, size, rotated with its node) and CircleCollider2D
//     (offset, radius), both scaled by the node's world scale.
//   - Enter events: each frame Physics2D::Step finds the pairs that overlap now and did not
//     at the previous step, and calls onTriggerEnter on each side that has one. A collider
//     that is switched off, deactivated or destroyed ends its contacts, so it enters anew
//     when it comes back. Shapes that touch at an edge or a corner overlap.
//   - BoxCast: the first collider a moving box meets (a cast that starts overlapping a shape
//     hits it at distance 0); OverlapCircle: every collider that meets a circle.
//   - Colliders of inactive or destroyed nodes, and disabled colliders, are never found.
//   - QueryBatch: a burst of queries over shapes placed once, and binned once in a grid, so
//     each query tests only the shapes near its path.
//   - Step tests only the shapes near a collider that listens for enter events.
//   - Casts and overlaps may ask for one tag (the node's): others are never tested, and a
//     batch for one tag places no other.
// Not implemented: bodies, forces, solid collisions, layers, exit or stay events.
//
// Nothing here allocates once warm: the scratch lists keep their capacity.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/node.h"

namespace platform {

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // Centre of the shape relative to the node, in the node's local units.
  Vec2 offset;
  // Off: the collider takes no part in events or queries.
  bool enabled = true;
  // Called with the other collider when the two begin to overlap. The listener may
  // deactivate or destroy (Node::Destroy) either node; events the change makes stale are
  // dropped.
  std::function<void(Collider2D& other)> onTriggerEnter;

  // The node is active in the hierarchy, not destroyed, and the collider is enabled.
  bool isLive() const;
  std::uint64_t id() const { return id_; }
  // A box (BoxCollider2D), else a circle.
  bool isBox() const { return box_; }

 protected:
  explicit Collider2D(bool box);

 private:
  // Keeps the list of colliders on active nodes, which is all a step or a query looks at.
  void ActivityChanged() override;

  std::uint64_t id_;
  bool box_;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(true) {}
  // Full width and height in the node's local units.
  Vec2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(false) {}
  float radius = 0.5f;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  // Distance travelled by the cast box when it first touches the collider.
  float distance = 0.0f;
  // The cast box's centre at that moment.
  Vec2 centroid;
};

struct Physics2D {
  // Sends the enter events of the contacts that began since the last step; the frame loop
  // calls it once per frame, before the behaviours update.
  static void Step();

  // Moves a box of `size`, rotated by `angleDegrees`, from `origin` along `direction` (need
  // not be unit length) for `distance`, and returns the first collider it meets; ties go
  // to the collider registered first.
  static std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angleDegrees,
                                             Vec2 direction, float distance);
  // The same among the colliders whose node has `tag` (all when it is empty): a collider of
  // another tag neither is found nor stands in the way.
  static std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angleDegrees,
                                             Vec2 direction, float distance, std::string_view tag);

  // Fills `out` (cleared first) with every collider that meets the circle, in registration
  // order; returns the count.
  static std::size_t OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out);
  // The same among the colliders whose node has `tag` (all when it is empty).
  static std::size_t OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                   std::string_view tag);

  // While one lives, casts and overlaps take each collider's world shape as it was when the
  // outermost batch began instead of placing every collider again for every query: for a
  // burst of queries between which nothing moves (the bullets' tick). A collider switched off,
  // deactivated or destroyed meanwhile is not found; one made meanwhile is not found either.
  //
  // A batch for one tag places only the colliders of that tag: what a burst of casts that
  // all look for one tag needs. A query for another tag meanwhile places its shapes anew.
  class QueryBatch {
   public:
    QueryBatch();
    explicit QueryBatch(std::string_view tag);
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;
  };

  // Colliders that exist (live or not), for tests and dumps.
  static std::size_t Count();
  // Shapes tested one against another so far (by steps, casts and overlaps): what the
  // broad phase saves shows here, whatever the machine's speed.
  static std::uint64_t ShapesTested();
  // Forgets the contacts (teardown of a world); the colliders stay with their nodes.
  static void Reset();
};

}  // namespace platform
