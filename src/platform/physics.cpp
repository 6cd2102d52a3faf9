// Trigger contacts, box casts and circle overlaps by plain geometry: separating axes for
// boxes, a ray against the rounded rectangle for a box swept past a circle.
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// Shapes that touch within this margin overlap, so edges and corners hit despite rounding.
constexpr float kTouch = 1e-5f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A collider in world space: an oriented box (axes u, v and half extents) or a circle.
struct Shape {
  bool isBox = true;
  Vec2 center;
  Vec2 u{1, 0};
  Vec2 v{0, 1};
  Vec2 half;
  float radius = 0.0f;

  // Half the length of the box's shadow on a unit axis.
  float ProjectedRadius(Vec2 axis) const {
    return half.x * std::abs(Dot(u, axis)) + half.y * std::abs(Dot(v, axis));
  }
  Vec2 ToLocal(Vec2 world) const {
    const Vec2 d = world - center;
    return {Dot(d, u), Dot(d, v)};
  }
};

Shape OrientedBox(Vec2 center, Vec2 size, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Shape shape;
  shape.center = center;
  shape.u = {c, s};
  shape.v = {-s, c};
  shape.half = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
  return shape;
}

Shape WorldShape(const Collider2D& collider) {
  const Node& node = collider.node();
  const Vec3 scale = node.lossyScale();
  const float degrees = node.rotation();
  const Vec2 scaledOffset{collider.offset.x * scale.x, collider.offset.y * scale.y};
  const Shape frame = OrientedBox({}, {}, degrees);
  const Vec2 center = node.position().XY() + frame.u * scaledOffset.x + frame.v * scaledOffset.y;
  if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
    return OrientedBox(center, {box->size.x * scale.x, box->size.y * scale.y}, degrees);
  }
  const auto& circle = static_cast<const CircleCollider2D&>(collider);
  Shape shape;
  shape.isBox = false;
  shape.center = center;
  shape.radius = std::abs(circle.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return shape;
}

bool BoxesOverlap(const Shape& a, const Shape& b) {
  const Vec2 between = b.center - a.center;
  for (const Vec2 axis : {a.u, a.v, b.u, b.v}) {
    if (std::abs(Dot(between, axis)) > a.ProjectedRadius(axis) + b.ProjectedRadius(axis) + kTouch)
      return false;
  }
  return true;
}

bool BoxCircleOverlap(const Shape& box, const Shape& circle) {
  const Vec2 p = box.ToLocal(circle.center);
  const Vec2 nearest{std::clamp(p.x, -box.half.x, box.half.x),
                     std::clamp(p.y, -box.half.y, box.half.y)};
  const float reach = circle.radius + kTouch;
  const Vec2 gap = p - nearest;
  return Dot(gap, gap) <= reach * reach;
}

bool Overlap(const Shape& a, const Shape& b) {
  if (a.isBox && b.isBox) return BoxesOverlap(a, b);
  if (a.isBox) return BoxCircleOverlap(a, b);
  if (b.isBox) return BoxCircleOverlap(b, a);
  const Vec2 gap = b.center - a.center;
  const float reach = a.radius + b.radius + kTouch;
  return Dot(gap, gap) <= reach * reach;
}

// Earliest t in [0, limit] at which box `cast`, moved by direction × t, meets box `target`
// (separating axes over an interval of time); infinity when it never does.
float SweepBoxes(const Shape& cast, Vec2 direction, float limit, const Shape& target) {
  float enter = 0.0f;
  float exit = limit;
  const Vec2 between = target.center - cast.center;
  for (const Vec2 axis : {cast.u, cast.v, target.u, target.v}) {
    const float gap = Dot(between, axis);
    const float reach = cast.ProjectedRadius(axis) + target.ProjectedRadius(axis) + kTouch;
    const float speed = Dot(direction, axis);
    if (std::abs(speed) < 1e-12f) {
      if (std::abs(gap) > reach) return kInfinity;
      continue;
    }
    float t0 = (gap - reach) / speed;
    float t1 = (gap + reach) / speed;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return kInfinity;
  }
  return enter;
}

// Earliest t ≥ 0 at which the point start + ray × t is inside the box of half extents
// `half` about the origin; infinity when never.
float RayIntoBox(Vec2 start, Vec2 ray, Vec2 half) {
  float enter = 0.0f;
  float exit = kInfinity;
  const float starts[2] = {start.x, start.y};
  const float rays[2] = {ray.x, ray.y};
  const float halves[2] = {half.x, half.y};
  for (int i = 0; i < 2; ++i) {
    if (std::abs(rays[i]) < 1e-12f) {
      if (std::abs(starts[i]) > halves[i]) return kInfinity;
      continue;
    }
    float t0 = (-halves[i] - starts[i]) / rays[i];
    float t1 = (halves[i] - starts[i]) / rays[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return kInfinity;
  }
  return enter;
}

// Earliest t ≥ 0 at which start + ray × t is within `radius` of `center`; infinity when never.
float RayIntoCircle(Vec2 start, Vec2 ray, Vec2 center, float radius) {
  const Vec2 from = start - center;
  const float c = Dot(from, from) - radius * radius;
  if (c <= 0.0f) return 0.0f;
  const float a = Dot(ray, ray);
  const float b = Dot(from, ray);
  if (a < 1e-24f || b >= 0.0f) return kInfinity;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return kInfinity;
  return (-b - std::sqrt(discriminant)) / a;
}

// A box swept past a circle is the circle's centre moving the other way into the box grown
// by the radius: two widened rectangles and four corner circles.
float SweepBoxCircle(const Shape& cast, Vec2 direction, float limit, const Shape& circle) {
  const Vec2 start = cast.ToLocal(circle.center);
  const Vec2 ray{-Dot(direction, cast.u), -Dot(direction, cast.v)};
  const float r = circle.radius + kTouch;
  const Vec2 h = cast.half;
  float best =
      std::min(RayIntoBox(start, ray, {h.x + r, h.y}), RayIntoBox(start, ray, {h.x, h.y + r}));
  for (const Vec2 corner : {Vec2{h.x, h.y}, Vec2{-h.x, h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, -h.y}}) {
    best = std::min(best, RayIntoCircle(start, ray, corner, r));
  }
  return best <= limit ? best : kInfinity;
}

struct Contact {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  friend bool operator==(Contact, Contact) = default;
};

struct World {
  std::vector<Collider2D*> colliders;
  std::vector<Contact> contacts;
  std::vector<Contact> scratch;
  std::vector<Contact> entered;
  std::vector<Shape> shapes;
  std::uint64_t lastId = 0;
  // The open query batch: the colliders live when it began (null once destroyed) and their
  // shapes at the same index.
  int batchDepth = 0;
  std::vector<Collider2D*> batchColliders;
  std::vector<Shape> batchShapes;
};

World& world() {
  static World instance;
  return instance;
}

Collider2D* FindLive(std::uint64_t id) {
  for (Collider2D* collider : world().colliders) {
    if (collider->id() == id) return collider->isLive() ? collider : nullptr;
  }
  return nullptr;
}

void Deliver(std::uint64_t receiverId, std::uint64_t senderId) {
  Collider2D* receiver = FindLive(receiverId);
  Collider2D* sender = FindLive(senderId);
  if (receiver && sender && receiver->onTriggerEnter) receiver->onTriggerEnter(*sender);
}

}  // namespace

// The contact lists grow with the colliders, so the first contacts of a warm world (an enemy
// reaching a line it never touched before) allocate nothing.
Collider2D::Collider2D() : id_(++world().lastId) {
  World& w = world();
  w.colliders.push_back(this);
  for (auto* list : {&w.contacts, &w.scratch, &w.entered}) list->reserve(w.colliders.size());
}

Collider2D::~Collider2D() {
  World& w = world();
  std::erase(w.colliders, this);
  std::replace(w.batchColliders.begin(), w.batchColliders.end(), this,
               static_cast<Collider2D*>(nullptr));
}

bool Collider2D::isLive() const { return enabled && node().activeInHierarchy(); }

void Physics2D::Step() {
  World& w = world();
  w.shapes.clear();
  for (const Collider2D* collider : w.colliders) w.shapes.push_back(WorldShape(*collider));
  w.scratch.clear();
  w.entered.clear();
  const std::size_t count = w.colliders.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Collider2D& a = *w.colliders[i];
    if (!a.isLive()) continue;
    for (std::size_t j = i + 1; j < count; ++j) {
      const Collider2D& b = *w.colliders[j];
      if (!a.onTriggerEnter && !b.onTriggerEnter) continue;
      if (&a.node() == &b.node() || !b.isLive() || !Overlap(w.shapes[i], w.shapes[j])) continue;
      const Contact contact{a.id(), b.id()};
      w.scratch.push_back(contact);
      if (std::find(w.contacts.begin(), w.contacts.end(), contact) == w.contacts.end()) {
        w.entered.push_back(contact);
      }
    }
  }
  std::swap(w.contacts, w.scratch);
  // A listener may switch off, deactivate or destroy colliders: each call checks anew.
  for (const Contact contact : w.entered) {
    Deliver(contact.a, contact.b);
    Deliver(contact.b, contact.a);
  }
}

namespace {

// Calls `visit(collider, shape)` for every live collider in registration order, with its
// shape from the open batch or placed now.
template <class Visit>
void ForEachLive(Visit visit) {
  World& w = world();
  if (w.batchDepth > 0) {
    for (std::size_t i = 0; i < w.batchColliders.size(); ++i) {
      Collider2D* collider = w.batchColliders[i];
      if (collider && collider->isLive()) visit(*collider, w.batchShapes[i]);
    }
    return;
  }
  for (Collider2D* collider : w.colliders) {
    if (collider->isLive()) visit(*collider, WorldShape(*collider));
  }
}

}  // namespace

Physics2D::QueryBatch::QueryBatch() {
  World& w = world();
  if (w.batchDepth++ > 0) return;
  w.batchColliders.clear();
  w.batchShapes.clear();
  for (Collider2D* collider : w.colliders) {
    if (!collider->isLive()) continue;
    w.batchColliders.push_back(collider);
    w.batchShapes.push_back(WorldShape(*collider));
  }
}

Physics2D::QueryBatch::~QueryBatch() {
  World& w = world();
  if (--w.batchDepth > 0) return;
  w.batchColliders.clear();
  w.batchShapes.clear();
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDegrees,
                                               Vec2 direction, float distance) {
  const float length = direction.Length();
  const Vec2 unit = length > 1e-12f ? direction * (1.0f / length) : Vec2{};
  const float limit = length > 1e-12f ? std::max(distance, 0.0f) : 0.0f;
  const Shape cast = OrientedBox(origin, size, angleDegrees);
  std::optional<RaycastHit2D> best;
  ForEachLive([&](Collider2D& collider, const Shape& target) {
    const float t = target.isBox ? SweepBoxes(cast, unit, limit, target)
                                 : SweepBoxCircle(cast, unit, limit, target);
    if (t == kInfinity || (best && t >= best->distance)) return;
    best = RaycastHit2D{&collider, t, origin + unit * t};
  });
  return best;
}

std::size_t Physics2D::OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out) {
  out.clear();
  Shape circle;
  circle.isBox = false;
  circle.center = center;
  circle.radius = radius;
  ForEachLive([&](Collider2D& collider, const Shape& shape) {
    if (Overlap(shape, circle)) out.push_back(&collider);
  });
  return out.size();
}

std::size_t Physics2D::Count() { return world().colliders.size(); }

void Physics2D::Reset() {
  World& w = world();
  w.batchDepth = 0;
  w.batchColliders.clear();
  w.batchShapes.clear();
  w.contacts.clear();
  w.scratch.clear();
  w.entered.clear();
}

}  // namespace platform
