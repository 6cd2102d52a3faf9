// Node tree, component ownership and the behaviour registry.
#include "platform/node.h"

#include <algorithm>
#include <numbers>

#include "platform/tween.h"

namespace platform {
namespace {

// A phase's list: behaviours sorted by creation order, and a version that moves with every
// change, so a pass can tell when it must find its place again.
struct PhaseList {
  std::vector<Behaviour*> items;
  std::uint64_t version = 0;
};

struct BySequence {
  bool operator()(const Behaviour* b, std::uint64_t sequence) const;
  bool operator()(std::uint64_t sequence, const Behaviour* b) const;
};

// Never destroyed: scenes held by other statics may still free behaviours at process exit.
struct Registry {
  PhaseList update;
  PhaseList lateUpdate;
  std::size_t count = 0;
  std::uint64_t lastSequence = 0;
  // Behaviours freed during a pass (by sequence), so the pass never touches them again.
  std::vector<std::uint64_t> freedInPass;
  int iterating = 0;
};
Registry& registry() {
  static auto* instance = [] {
    auto* r = new Registry;
    r->freedInPass.reserve(64);
    return r;
  }();
  return *instance;
}

std::vector<std::unique_ptr<Node>>& Graveyard() {
  static auto* graveyard = new std::vector<std::unique_ptr<Node>>;
  return *graveyard;
}

// Turns v about z and leaves z alone: (1, 0) by 90 degrees gives (0, 1). Zero degrees returns v
// exactly, without rounding.
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

template <class Fn>
void ForEachBehaviour(Node& node, Fn&& fn) {
  for (const auto& component : node.components()) {
    if (Behaviour* behaviour = component->asBehaviour()) fn(*behaviour);
  }
}

// The world frame of the last parent asked about. Siblings are asked about in bursts (every
// bullet of a pool placed in turn, every enemy collider), and a parent's frame changes only
// when it or an ancestor moves or is moved: Node::TransformChanged and every change of
// parents forget it.
struct KeptFrame {
  const Node* node = nullptr;
  Node::WorldPose frame;
};
KeptFrame& Kept() {
  static KeptFrame kept;
  return kept;
}

void ForgetKeptFrame() { Kept().node = nullptr; }

}  // namespace

// ---- Behaviour ----

Behaviour::~Behaviour() {
  // The derived part is already gone here, so no hook can run; ~Node calls OnDestroy before it
  // frees the components.
  Routines::StopAll(this);
  Behaviours::Unregister(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Behaviours::Relist(*this);
  if (!node().activeInHierarchy()) return;
  if (enabled) {
    OnEnable();
  } else {
    StopAllCoroutines();
    OnDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node().activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // MarkDestroyed sets the flag before it stops routines and calls OnDisable, so an OnDisable that
  // starts a routine gets an empty handle.
  if (destroyed_) return {};
  return Routines::Start(this, std::move(routine));
}

// ---- Behaviours ----

namespace {

bool BySequence::operator()(const Behaviour* b, std::uint64_t sequence) const {
  return b->creationOrder() < sequence;
}
bool BySequence::operator()(std::uint64_t sequence, const Behaviour* b) const {
  return sequence < b->creationOrder();
}

void Place(PhaseList& list, Behaviour& behaviour, bool listed) {
  auto& items = list.items;
  const auto at =
      std::lower_bound(items.begin(), items.end(), behaviour.creationOrder(), BySequence{});
  const bool present = at != items.end() && *at == &behaviour;
  if (present == listed) return;
  if (listed) {
    items.insert(at, &behaviour);
  } else {
    items.erase(at);
  }
  ++list.version;
}

bool FreedInPass(std::uint64_t sequence) {
  const auto& freed = registry().freedInPass;
  return std::find(freed.begin(), freed.end(), sequence) != freed.end();
}

// Visits the behaviours of `list` in creation order, one call of `visit` each, including
// those listed during the pass at a place not yet reached, but none created during it.
template <class Visit>
void RunPhase(PhaseList& list, Visit visit) {
  Registry& r = registry();
  ++r.iterating;
  const std::uint64_t last = r.lastSequence;
  std::uint64_t reached = 0;
  std::size_t next = 0;
  std::uint64_t version = list.version;
  for (;;) {
    if (list.version != version) {
      next = static_cast<std::size_t>(
          std::upper_bound(list.items.begin(), list.items.end(), reached, BySequence{}) -
          list.items.begin());
      version = list.version;
    }
    if (next >= list.items.size()) break;
    Behaviour* b = list.items[next++];
    if (b->creationOrder() > last) break;
    reached = b->creationOrder();
    visit(*b);
  }
  if (--r.iterating == 0) r.freedInPass.clear();
}

}  // namespace

void Behaviours::Register(Behaviour& behaviour) {
  Registry& r = registry();
  behaviour.sequence_ = ++r.lastSequence;
  ++r.count;
  // Room for every behaviour there is, made when one is created, so that listing one when
  // it wakes (a pooled copy taken in play) never allocates.
  for (PhaseList* list : {&r.update, &r.lateUpdate}) {
    if (list->items.capacity() < r.count) list->items.reserve(2 * r.count);
  }
}

void Behaviours::Unregister(Behaviour& behaviour) {
  // A behaviour never attached to a node (a manager built on its own) was never counted.
  if (behaviour.sequence_ == 0) return;
  Registry& r = registry();
  --r.count;
  Place(r.update, behaviour, false);
  Place(r.lateUpdate, behaviour, false);
  if (r.iterating > 0) r.freedInPass.push_back(behaviour.sequence_);
}

void Behaviours::Relist(Behaviour& b) {
  Registry& r = registry();
  const bool live = b.isActiveAndEnabled();
  Place(r.update, b, live && !(b.lacksUpdate_ && b.started_));
  Place(r.lateUpdate, b, live && !b.lacksLateUpdate_);
}

void Behaviours::RunUpdate() {
  // Behaviours added during this pass get their Start and first Update next frame.
  RunPhase(registry().update, [](Behaviour& b) {
    if (!b.isActiveAndEnabled()) return;
    const std::uint64_t sequence = b.sequence_;
    if (!b.started_) {
      b.started_ = true;
      b.Start();
      if (FreedInPass(sequence)) return;
      if (!b.isActiveAndEnabled()) {
        Relist(b);
        return;
      }
    }
    b.Update();
    if (!FreedInPass(sequence) && b.lacksUpdate_) Relist(b);
  });
}

void Behaviours::RunLateUpdate() {
  RunPhase(registry().lateUpdate, [](Behaviour& b) {
    if (!b.started_ || !b.isActiveAndEnabled()) return;
    const std::uint64_t sequence = b.sequence_;
    b.LateUpdate();
    if (!FreedInPass(sequence) && b.lacksLateUpdate_) Relist(b);
  });
}

std::size_t Behaviours::Count() { return registry().count; }
std::size_t Behaviours::UpdateListed() { return registry().update.items.size(); }
std::size_t Behaviours::LateUpdateListed() { return registry().lateUpdate.items.size(); }

// ---- Node ----

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // A freed node's address may be reused by a node elsewhere.
  if (Kept().node == this) ForgetKeptFrame();
  if (!destroyed_) MarkDestroyed(activeInHierarchy());
  children_.clear();
  for (const auto& component : components_) {
    Behaviour* behaviour = component->asBehaviour();
    if (behaviour && behaviour->awoken_) behaviour->OnDestroy();
  }
  components_.clear();
}

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child) {
  const bool wasActive = child->activeInHierarchy();
  ForgetKeptFrame();
  child->parent_ = this;
  Node& ref = *child;
  children_.push_back(std::move(child));
  ref.RefreshActiveInHierarchy();
  const bool isActive = ref.activeInHierarchy();
  if (wasActive != isActive) ref.PropagateActive(isActive);
  return ref;
}

void Node::SetParent(Node& newParent, bool keepWorldPosition) {
  // Moving a node under itself or one of its descendants would close a loop in the parent chain,
  // which the upward walks would never leave.
  if (&newParent == parent_ || &newParent == this || newParent.IsDescendantOf(*this)) return;
  // Read before detaching, since the world position is composed from the old parent chain.
  const Vec3 world = position();
  auto self = DetachFromParent();
  if (!self) return;  // roots are owned elsewhere and cannot be moved
  newParent.AddChild(std::move(self));
  if (keepWorldPosition) SetPosition(world);
}

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  const bool wasActive = activeInHierarchy();
  ForgetKeptFrame();
  parent_ = nullptr;
  RefreshActiveInHierarchy();
  if (wasActive != activeInHierarchy()) PropagateActive(!wasActive);
  return self;
}

Node* Node::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = siblings.begin() + siblingIndex();
  // Shifts the later siblings down by one and keeps their order: moving B in [A, B, C, D] gives
  // [A, C, D, B].
  std::rotate(it, it + 1, siblings.end());
}

void Node::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = siblings.begin() + siblingIndex();
  std::rotate(siblings.begin(), it, it + 1);
}

Node* Node::Find(std::string_view name) {
  if (name_ == name) return this;
  for (const auto& child : children_) {
    if (Node* found = child->Find(name)) return found;
  }
  return nullptr;
}

bool Node::IsDescendantOf(const Node& other) const {
  for (const Node* p = parent_; p; p = p->parent_) {
    if (p == &other) return true;
  }
  return false;
}

namespace {

// A node's world position, scale and rotation, composed from the root down in one walk:
// the same arithmetic, in the same order, as composing each from its parent's.
using WorldFrame = Node::WorldPose;

// Moves `frame` (the parent's) one step down to `child`.
void StepDown(WorldFrame& frame, const Node& child) {
  frame.position =
      frame.position + Rotate(Scale(frame.scale, child.localPosition()), frame.rotation);
  frame.scale = Scale(frame.scale, child.localScale());
  frame.rotation = frame.rotation + child.localRotation();
}

WorldFrame ComposedFrameOf(const Node& node) {
  constexpr int kMaxDepth = 32;
  const Node* chain[kMaxDepth];
  int depth = 0;
  const Node* above = &node;
  for (; above && depth < kMaxDepth; above = above->parent()) chain[depth++] = above;
  WorldFrame frame;
  int next = depth - 1;
  if (above) {  // a deeper tree: the part above the chain first
    frame = ComposedFrameOf(*above);
  } else {
    const Node& root = *chain[next--];
    frame = {root.localPosition(), root.localScale(), root.localRotation()};
  }
  for (; next >= 0; --next) StepDown(frame, *chain[next]);
  return frame;
}

const WorldFrame& ParentFrame(const Node& parent) {
  KeptFrame& kept = Kept();
  if (kept.node != &parent) {
    kept.frame = ComposedFrameOf(parent);
    kept.node = &parent;
  }
  return kept.frame;
}

// A node's frame is its parent's stepped down once: the same arithmetic as the full walk.
WorldFrame FrameOf(const Node& node) {
  if (!node.parent()) return ComposedFrameOf(node);
  WorldFrame frame = ParentFrame(*node.parent());
  StepDown(frame, node);
  return frame;
}

}  // namespace

void Node::TransformChanged() {
  const Node* kept = Kept().node;
  // The kept frame is most often this node's parent's (a pool's copies placed in turn),
  // which no change of this node touches.
  if (kept && (kept == this ||
               (!children_.empty() && kept != parent_ && kept->IsDescendantOf(*this)))) {
    ForgetKeptFrame();
  }
}

Vec3 Node::position() const { return parent_ ? FrameOf(*this).position : localPosition_; }

void Node::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    TransformChanged();
    return;
  }
  const WorldFrame& frame = ParentFrame(*parent_);
  const Vec3 offset = Rotate(world - frame.position, -frame.rotation);
  const Vec3 scale = frame.scale;
  if (scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f) {
    // Most parents are unscaled (every pool's): a division by one changes nothing.
    localPosition_ = offset;
  } else {
    localPosition_ = {SafeDivide(offset.x, scale.x), SafeDivide(offset.y, scale.y),
                      SafeDivide(offset.z, scale.z)};
  }
  TransformChanged();
}

Vec3 Node::lossyScale() const { return parent_ ? FrameOf(*this).scale : localScale_; }

float Node::rotation() const { return parent_ ? FrameOf(*this).rotation : localRotation_; }

Node::WorldPose Node::worldPose() const { return FrameOf(*this); }

Rect Node::worldRect() const {
  const WorldPose pose = worldPose();
  const Vec3 scale = pose.scale;
  return {pose.position.XY(), {size_.x * std::abs(scale.x), size_.y * std::abs(scale.y)}};
}

void Node::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (const auto& component : components_) {
    if (Behaviour* behaviour = component->asBehaviour()) {
      Behaviours::Relist(*behaviour);
    } else if (component->watchesActivity_) {
      component->ActivityChanged();
    }
  }
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  if (wasActive != activeInHierarchy()) PropagateActive(!wasActive);
}

// Handles this node's behaviours before its children. Awake runs once even for a disabled
// behaviour, while OnEnable and OnDisable need it enabled. The destroyed flag is checked again
// after Awake, which may have destroyed the node.
void Node::PropagateActive(bool becameActive) {
  ForEachBehaviour(*this, [becameActive](Behaviour& b) {
    if (b.destroyed_) return;
    if (becameActive && !b.awoken_) {
      b.awoken_ = true;
      b.Awake();
      if (b.destroyed_) return;
    }
    if (!b.enabled_) return;
    if (becameActive) {
      b.OnEnable();
    } else {
      b.StopAllCoroutines();
      b.OnDisable();
    }
  });
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node& child = *children_[i];
    // A child whose own flag is off was inactive before and stays so, hence its whole subtree is
    // skipped.
    if (child.activeSelf_) child.PropagateActive(becameActive);
  }
}

void Node::AttachBehaviour(Behaviour& behaviour) {
  Behaviours::Register(behaviour);
  Behaviours::Relist(behaviour);
  if (!activeInHierarchy()) return;
  behaviour.awoken_ = true;
  behaviour.Awake();
  if (behaviour.enabled_ && !behaviour.destroyed_) behaviour.OnEnable();
}

void Node::Destroy() {
  if (destroyed_) return;
  // Marking comes before detaching, while the parent chain still tells whether the node was
  // active. A root has no parent to detach from, so it is only marked and stays with its owner.
  MarkDestroyed(activeInHierarchy());
  if (auto self = DetachFromParent()) Graveyard().push_back(std::move(self));
}

void Node::Destroy(std::unique_ptr<Node> root) {
  if (!root) return;
  if (!root->destroyed_) root->MarkDestroyed(root->activeInHierarchy());
  Graveyard().push_back(std::move(root));
}

void Node::MarkDestroyed(bool wasActive) {
  destroyed_ = true;
  RefreshActiveInHierarchy();
  Tweens::Kill(this);
  for (const auto& component : components_) {
    Tweens::Kill(component.get());
    if (Behaviour* behaviour = component->asBehaviour()) {
      behaviour->destroyed_ = true;
      Behaviours::Relist(*behaviour);
      behaviour->StopAllCoroutines();
      if (wasActive && behaviour->awoken_ && behaviour->enabled_) behaviour->OnDisable();
    }
  }
  for (const auto& child : children_) {
    if (!child->destroyed_) child->MarkDestroyed(wasActive && child->activeSelf_);
  }
}

void Node::FlushDestroyed() {
  // Destructors may destroy more nodes; keep going until none are left.
  while (!Graveyard().empty()) {
    // The batch is moved out first, so nodes destroyed by these destructors land in the emptied
    // graveyard and are freed on the next turn of the loop.
    auto batch = std::move(Graveyard());
    Graveyard().clear();
    batch.clear();
  }
}

}  // namespace platform
