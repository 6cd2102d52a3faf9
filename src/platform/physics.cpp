// Trigger contacts, box casts and circle overlaps by plain geometry: separating axes for
// boxes, a ray against the rounded rectangle for a box swept past a circle; a uniform grid
// over the placed shapes picks the few each test needs.
#include "platform/physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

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

// The axes of a box turned by `degrees`: u along its width, v along its height.
struct Axes {
  Vec2 u;
  Vec2 v;
};

Axes AxesOf(float degrees) {
  // Nearly every box of a frame has the same angle (bullets cast at 90, shapes unturned):
  // the last turn is kept rather than computed again, with the very same result (the angle
  // is compared bit for bit, so -0 keeps its own sine).
  static std::uint32_t lastDegrees = std::bit_cast<std::uint32_t>(0.0f);
  static float c = 1.0f;
  static float s = 0.0f;
  if (std::bit_cast<std::uint32_t>(degrees) != lastDegrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    c = std::cos(radians);
    s = std::sin(radians);
    lastDegrees = std::bit_cast<std::uint32_t>(degrees);
  }
  return {{c, s}, {-s, c}};
}

Vec2 HalfOf(Vec2 size) { return {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f}; }

Shape OrientedBox(Vec2 center, Vec2 size, float degrees) {
  const Axes axes = AxesOf(degrees);
  Shape shape;
  shape.center = center;
  shape.u = axes.u;
  shape.v = axes.v;
  shape.half = HalfOf(size);
  return shape;
}

Shape WorldShape(const Collider2D& collider) {
  const Node::WorldPose pose = collider.node().worldPose();
  const Vec3 scale = pose.scale;
  const float degrees = pose.rotation;
  const Vec2 scaledOffset{collider.offset.x * scale.x, collider.offset.y * scale.y};
  const Shape frame = OrientedBox({}, {}, degrees);
  const Vec2 center = pose.position.XY() + frame.u * scaledOffset.x + frame.v * scaledOffset.y;
  if (collider.isBox()) {
    const auto* box = static_cast<const BoxCollider2D*>(&collider);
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

// The box around a shape, grown by the touch margin, so that a shape the box misses can
// never overlap or be met.
struct Bounds {
  Vec2 min;
  Vec2 max;
  Bounds Union(const Bounds& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
  }
};

// Covers the rounding of the shapes' own tests on top of their touch margin.
constexpr float kBoundsSlack = 1e-4f;

// How far the bounds of a shape reach from its centre: of a box with these axes and half
// extents, or of a circle of this radius.
Vec2 ReachOf(Vec2 u, Vec2 v, Vec2 half) {
  const float grow = kTouch + kBoundsSlack;
  return {std::abs(u.x) * half.x + std::abs(v.x) * half.y + grow,
          std::abs(u.y) * half.x + std::abs(v.y) * half.y + grow};
}

Vec2 ReachOf(const Shape& shape) {
  if (shape.isBox) return ReachOf(shape.u, shape.v, shape.half);
  const float grow = kTouch + kBoundsSlack;
  return {shape.radius + grow, shape.radius + grow};
}

Bounds BoundsOf(const Shape& shape) {
  const Vec2 reach = ReachOf(shape);
  return {shape.center - reach, shape.center + reach};
}

// A uniform grid over a set of placed shapes: each cell lists the shapes whose bounds reach
// into it (by their index in the set), so a query tests only the shapes near it. Rebuilt,
// not updated: the lists keep their capacity, so a warm grid allocates nothing.
class Grid {
 public:
  void Build(const std::vector<Bounds>& bounds) {
    const bool any = !bounds.empty();
    if (any) area_ = bounds.front();
    for (const Bounds& each : bounds) area_ = area_.Union(each);
    const float width = any ? area_.max.x - area_.min.x : 0.0f;
    const float height = any ? area_.max.y - area_.min.y : 0.0f;
    // Cells along an axis grow with the square root of the shapes: a wide field of a few
    // shapes is not worth thousands of empty cells to clear and count on every build.
    const float most = std::clamp(
        2.0f * std::ceil(std::sqrt(static_cast<float>(bounds.size()))), 4.0f, float{kMaxCells});
    cell_ = std::max({kCell, width / most, height / most});
    if (!std::isfinite(cell_)) cell_ = kCell;
    perCell_ = 1.0f / cell_;
    const int limit = static_cast<int>(most) + 1;
    columns_ = any ? ClampedCell(area_.max.x, area_.min.x, limit) + 1 : 0;
    rows_ = any ? ClampedCell(area_.max.y, area_.min.y, limit) + 1 : 0;
    // The cells follow the number of shapes: room for the most there can be, and for as
    // many entries, once, so that a new high of shapes rarely allocates mid-play.
    if (starts_.capacity() < kMostStarts) {
      starts_.reserve(kMostStarts);
      fill_.reserve(kMostStarts);
      entries_.reserve(kMostStarts);
    }
    starts_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    // Two passes: count the entries of each cell, then place them.
    ForEachEntry(bounds, [&](std::size_t cell, std::uint32_t) { ++starts_[cell + 1]; });
    for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    entries_.resize(starts_.back());
    fill_.assign(starts_.begin(), starts_.end() - 1);
    ForEachEntry(bounds,
                 [&](std::size_t cell, std::uint32_t index) { entries_[fill_[cell]++] = index; });
    marks_.assign(bounds.size(), 0);
    stamp_ = 0;
  }

  // Calls `visit(index)` once for every shape whose bounds may meet `area`.
  // True when `area` meets no shape of the grid for certain.
  bool Misses(const Bounds& area) const {
    return columns_ == 0 || area.max.x < area_.min.x || area.max.y < area_.min.y ||
           area.min.x > area_.max.x || area.min.y > area_.max.y;
  }

  template <class Visit>
  void Query(const Bounds& area, Visit visit) {
    if (Misses(area)) return;
    if (++stamp_ == 0) {  // wrapped: forget every old mark
      std::fill(marks_.begin(), marks_.end(), 0);
      stamp_ = 1;
    }
    const int x0 = ClampedCell(area.min.x, area_.min.x, columns_);
    const int x1 = ClampedCell(area.max.x, area_.min.x, columns_);
    const int y0 = ClampedCell(area.min.y, area_.min.y, rows_);
    const int y1 = ClampedCell(area.max.y, area_.min.y, rows_);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const std::size_t cell = static_cast<std::size_t>(y * columns_ + x);
        for (std::uint32_t e = starts_[cell]; e < starts_[cell + 1]; ++e) {
          const std::uint32_t index = entries_[e];
          if (marks_[index] == stamp_) continue;
          marks_[index] = stamp_;
          visit(index);
        }
      }
    }
  }

 private:
  // World units per cell: about an enemy's size; a wide field gets wider cells.
  static constexpr float kCell = 1.0f;
  static constexpr int kMaxCells = 64;
  static constexpr std::size_t kMostStarts = (kMaxCells + 1) * (kMaxCells + 1) + 1;

  // The cell of `value` along one axis, within [0, count); a value that is not a number
  // (a shape at infinity) lands in the first cell instead of in undefined behaviour. Any
  // mapping that never decreases keeps every overlap in a shared cell, so the rounding of
  // the multiplication is harmless.
  int ClampedCell(float value, float origin, int count) const {
    const float cell = (value - origin) * perCell_;
    if (!(cell >= 0.0f)) return 0;
    return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell);
  }
  template <class Each>
  void ForEachEntry(const std::vector<Bounds>& bounds, Each each) const {
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      const int x0 = ClampedCell(bounds[i].min.x, area_.min.x, columns_);
      const int x1 = ClampedCell(bounds[i].max.x, area_.min.x, columns_);
      const int y0 = ClampedCell(bounds[i].min.y, area_.min.y, rows_);
      const int y1 = ClampedCell(bounds[i].max.y, area_.min.y, rows_);
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          each(static_cast<std::size_t>(y * columns_ + x), static_cast<std::uint32_t>(i));
        }
      }
    }
  }

  Bounds area_;
  float cell_ = kCell;
  float perCell_ = 1.0f / kCell;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> fill_;
  std::vector<std::uint32_t> entries_;
  std::vector<std::uint32_t> marks_;
  std::uint32_t stamp_ = 0;
};

bool HasTag(const Collider2D& collider, std::string_view tag) {
  return tag.empty() || collider.node().tag() == tag;
}

// Colliders placed at one moment, in registration order, with their shapes, bounds and grid;
// a collider that goes meanwhile is nulled, so it is never found.
struct Placement {
  std::vector<Collider2D*> colliders;
  std::vector<Shape> shapes;
  std::vector<Bounds> bounds;
  Grid grid;

  // Places the live colliders of `all` whose node has `tag` (all when it is empty).
  void Place(const std::vector<Collider2D*>& all, std::string_view tag = {}) {
    colliders.clear();
    shapes.clear();
    bounds.clear();
    for (Collider2D* collider : all) {
      if (!collider->isLive() || !HasTag(*collider, tag)) continue;
      colliders.push_back(collider);
      shapes.push_back(WorldShape(*collider));
      bounds.push_back(BoundsOf(shapes.back()));
    }
    grid.Build(bounds);
  }
  void Clear() {
    colliders.clear();
    shapes.clear();
    bounds.clear();
  }
  void Forget(const Collider2D* gone) {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      if (colliders[i] == gone) colliders[i] = nullptr;
    }
  }
};

struct Contact {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  friend bool operator==(Contact, Contact) = default;
};

struct World {
  std::vector<Collider2D*> colliders;
  // Those whose node is active in the hierarchy (switched off or not), in registration
  // order: the pooled copies waiting idle are never looked at.
  std::vector<Collider2D*> active;
  std::vector<Contact> contacts;
  std::vector<Contact> scratch;
  std::vector<Contact> entered;
  // The step's placement and the pairs it found, as (lower, higher) placement indices.
  Placement stepped;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  // A circle overlap's finds with their registration order.
  std::vector<std::pair<std::size_t, Collider2D*>> found;
  std::uint64_t lastId = 0;
  std::uint64_t shapesTested = 0;
  // The open query batch: the colliders (of its tag, if it has one) live when it began and
  // their shapes.
  int batchDepth = 0;
  std::string batchTag;
  Placement batch;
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
Collider2D::Collider2D(bool box) : id_(++world().lastId), box_(box) {
  World& w = world();
  w.colliders.push_back(this);
  w.active.reserve(w.colliders.size());
  for (auto* list : {&w.contacts, &w.scratch, &w.entered}) list->reserve(w.colliders.size());
  WatchActivity();
  w.pairs.reserve(w.colliders.size());
  w.found.reserve(w.colliders.size());
}

Collider2D::~Collider2D() {
  World& w = world();
  std::erase(w.colliders, this);
  std::erase(w.active, this);
  w.batch.Forget(this);
  w.stepped.Forget(this);
}

bool Collider2D::isLive() const { return enabled && node().activeInHierarchy(); }

void Collider2D::ActivityChanged() {
  // Ids grow with registration, so the list stays in registration order sorted by them.
  auto& active = world().active;
  const auto at = std::lower_bound(
      active.begin(), active.end(), id_,
      [](const Collider2D* collider, std::uint64_t id) { return collider->id() < id; });
  const bool listed = at != active.end() && *at == this;
  if (listed == node().activeInHierarchy()) return;
  if (listed) {
    active.erase(at);
  } else {
    active.insert(at, this);
  }
}

// Only pairs with a listener on either side can raise an event, so each listener asks the
// grid for the shapes near it instead of every pair being tested. The pairs are then taken
// in registration order, the order in which the events have always come.
void Physics2D::Step() {
  World& w = world();
  Placement& placed = w.stepped;
  placed.Place(w.active);
  w.pairs.clear();
  for (std::uint32_t l = 0; l < placed.colliders.size(); ++l) {
    const Collider2D& listener = *placed.colliders[l];
    if (!listener.onTriggerEnter) continue;
    placed.grid.Query(placed.bounds[l], [&](std::uint32_t other) {
      if (other == l) return;
      const Collider2D& b = *placed.colliders[other];
      // A pair of two listeners is taken once, from its lower side.
      if (b.onTriggerEnter && other < l) return;
      if (&listener.node() == &b.node()) return;
      const auto [low, high] = std::minmax(l, other);
      ++w.shapesTested;
      if (Overlap(placed.shapes[low], placed.shapes[high])) w.pairs.emplace_back(low, high);
    });
  }
  std::sort(w.pairs.begin(), w.pairs.end());
  w.scratch.clear();
  w.entered.clear();
  for (const auto& [low, high] : w.pairs) {
    const Contact contact{placed.colliders[low]->id(), placed.colliders[high]->id()};
    w.scratch.push_back(contact);
    if (std::find(w.contacts.begin(), w.contacts.end(), contact) == w.contacts.end()) {
      w.entered.push_back(contact);
    }
  }
  placed.Clear();
  std::swap(w.contacts, w.scratch);
  // A listener may switch off, deactivate or destroy colliders: each call checks anew.
  for (const Contact contact : w.entered) {
    Deliver(contact.a, contact.b);
    Deliver(contact.b, contact.a);
  }
}

namespace {

// Calls `visit(collider, shape, order)` for every live collider of `tag` (any when empty)
// whose shape may meet `area`, with its shape from the open batch or placed now; `order` is
// its place in registration order. Outside a batch every collider is placed for the query.
template <class Visit>
void ForEachLive(const Bounds& area, std::string_view tag, Visit visit) {
  World& w = world();
  if (w.batchDepth > 0 && (w.batchTag.empty() || w.batchTag == tag)) {
    // Every shape of a batch for one tag has it: only one of a batch for all needs a look.
    const std::string_view check = w.batchTag.empty() ? tag : std::string_view{};
    Placement& batch = w.batch;
    batch.grid.Query(area, [&](std::uint32_t index) {
      Collider2D* collider = batch.colliders[index];
      if (!collider || !collider->isLive() || !HasTag(*collider, check)) return;
      ++w.shapesTested;
      visit(*collider, batch.shapes[index], index);
    });
    return;
  }
  for (std::size_t i = 0; i < w.active.size(); ++i) {
    Collider2D& collider = *w.active[i];
    if (!collider.isLive() || !HasTag(collider, tag)) continue;
    ++w.shapesTested;
    visit(collider, WorldShape(collider), i);
  }
}

}  // namespace

Physics2D::QueryBatch::QueryBatch() : QueryBatch(std::string_view{}) {}

Physics2D::QueryBatch::QueryBatch(std::string_view tag) {
  World& w = world();
  if (w.batchDepth++ > 0) return;
  w.batchTag.assign(tag);
  w.batch.Place(w.active, tag);
}

Physics2D::QueryBatch::~QueryBatch() {
  World& w = world();
  if (--w.batchDepth > 0) return;
  w.batch.Clear();
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDegrees,
                                               Vec2 direction, float distance) {
  return BoxCast(origin, size, angleDegrees, direction, distance, {});
}

namespace {

// True when the open batch answers a query of `tag` over `area`, and no shape of it is near.
bool BatchMisses(const Bounds& area, std::string_view tag) {
  const World& w = world();
  return w.batchDepth > 0 && w.batch.grid.Misses(area) &&
         (w.batchTag.empty() || w.batchTag == tag);
}

// The search of BoxCast, apart from it, so that the casts a batch answers at once do not
// pay for setting it up.
[[gnu::noinline]] std::optional<RaycastHit2D> FirstMet(const Shape& cast, Vec2 unit, float limit,
                                                       const Bounds& swept, std::string_view tag) {
  const Vec2 origin = cast.center;
  std::optional<RaycastHit2D> best;
  std::size_t bestOrder = 0;
  ForEachLive(swept, tag, [&](Collider2D& collider, const Shape& target, std::size_t order) {
    const float t = target.isBox ? SweepBoxes(cast, unit, limit, target)
                                 : SweepBoxCircle(cast, unit, limit, target);
    if (t == kInfinity) return;
    // Candidates come in any order: the nearest wins, a tie the one registered first.
    if (best && (t > best->distance || (t == best->distance && order > bestOrder))) return;
    best = RaycastHit2D{&collider, t, origin + unit * t};
    bestOrder = order;
  });
  return best;
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDegrees,
                                               Vec2 direction, float distance,
                                               std::string_view tag) {
  const float length = direction.Length();
  const Vec2 unit = length > 1e-12f ? direction * (1.0f / length) : Vec2{};
  const float limit = length > 1e-12f ? std::max(distance, 0.0f) : 0.0f;
  const Axes axes = AxesOf(angleDegrees);
  // The bounds of the box at its end are those at its start moved along: the same sums.
  const Vec2 reach = ReachOf(axes.u, axes.v, HalfOf(size));
  const Vec2 end = origin + unit * limit;
  const Bounds swept = Bounds{origin - reach, origin + reach}.Union({end - reach, end + reach});
  // Most casts of a burst pass far from every shape of its batch: the box itself is never
  // built for them.
  if (BatchMisses(swept, tag)) return std::nullopt;
  return FirstMet(OrientedBox(origin, size, angleDegrees), unit, limit, swept, tag);
}

std::size_t Physics2D::OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out) {
  return OverlapCircle(center, radius, out, {});
}

std::size_t Physics2D::OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                     std::string_view tag) {
  out.clear();
  Shape circle;
  circle.isBox = false;
  circle.center = center;
  circle.radius = radius;
  World& w = world();
  w.found.clear();
  ForEachLive(BoundsOf(circle), tag,
              [&](Collider2D& collider, const Shape& shape, std::size_t order) {
                if (Overlap(shape, circle)) w.found.emplace_back(order, &collider);
              });
  // In registration order, whatever order the grid gave them in.
  std::sort(w.found.begin(), w.found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : w.found) out.push_back(entry.second);
  return out.size();
}

std::uint64_t Physics2D::ShapesTested() { return world().shapesTested; }

std::size_t Physics2D::Count() { return world().colliders.size(); }

void Physics2D::Reset() {
  World& w = world();
  w.batchDepth = 0;
  w.batchTag.clear();
  w.batch.Clear();
  w.contacts.clear();
  w.scratch.clear();
  w.entered.clear();
}

}  // namespace platform
