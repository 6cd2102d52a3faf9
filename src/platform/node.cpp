// Node tree, component ownership and the behaviour registry.
#include "platform/node.h"

#include <algorithm>
#include <numbers>

#include "platform/tween.h"

namespace platform {
namespace {

// Never destroyed: scenes held by other statics may still free behaviours at process exit.
std::vector<Behaviour*>& Registry() {
  static auto* registry = new std::vector<Behaviour*>;
  return *registry;
}
// How many update passes are running. Above zero, registry slots may be nulled but not removed,
// because the passes walk them by index.
int g_iterating = 0;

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
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) fn(*behaviour);
  }
}

}  // namespace

// ---- Behaviour ----

Behaviour::~Behaviour() {
  // The derived part is already gone here, so no hook can run; ~Node calls OnDestroy before it
  // frees the components.
  Routines::StopAll(this);
  Behaviours::Unregister(*this);
}

// Hooks run only on a node active in the hierarchy. Otherwise just the flag changes, and
// PropagateActive reads it when the node next becomes active.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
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

void Behaviours::Register(Behaviour& behaviour) { Registry().push_back(&behaviour); }

// Nulls the slot first and compacts only outside a pass. If B is freed while [A, B, C] is walked,
// the list becomes [A, null, C] and C keeps index 2.
void Behaviours::Unregister(Behaviour& behaviour) {
  auto& registry = Registry();
  std::replace(registry.begin(), registry.end(), &behaviour, static_cast<Behaviour*>(nullptr));
  if (g_iterating == 0) std::erase(registry, nullptr);
}

void Behaviours::RunUpdate() {
  ++g_iterating;
  auto& registry = Registry();
  // Behaviours added during this pass get their Start and first Update next frame.
  const std::size_t count = registry.size();
  // Goes by index because a hook may add a behaviour, and the push_back can reallocate the vector
  // and invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = registry[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      // Start may have freed b, so the slot is tested before b is touched again: Unregister has
      // nulled it in that case.
      if (!registry[i] || !b->isActiveAndEnabled()) continue;
    }
    b->Update();
  }
  --g_iterating;
  if (g_iterating == 0) std::erase(registry, nullptr);
}

void Behaviours::RunLateUpdate() {
  ++g_iterating;
  auto& registry = Registry();
  const std::size_t count = registry.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = registry[i];
    // A behaviour added during this frame's update pass has not started yet, so it gets no
    // LateUpdate before its Start.
    if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  }
  --g_iterating;
  if (g_iterating == 0) std::erase(registry, nullptr);
}

std::size_t Behaviours::Count() {
  const auto& registry = Registry();
  return static_cast<std::size_t>(std::count_if(registry.begin(), registry.end(),
                                                [](const Behaviour* b) { return b != nullptr; }));
}

// ---- Node ----

Node::Node(std::string name) : name_(std::move(name)) {}

// A node freed without Destroy, such as a root dropped by its owner, is marked here so that its
// OnDisable hooks and tween cleanup still happen.
Node::~Node() {
  if (!destroyed_) MarkDestroyed(activeInHierarchy());
  // Children go first, so their OnDestroy hooks run while this node's components still exist. This
  // node's own components are freed only after all of its OnDestroy calls.
  children_.clear();
  for (const auto& component : components_) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (behaviour && behaviour->awoken_) behaviour->OnDestroy();
  }
  components_.clear();
}

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// The child must not be null. Its state is compared before and after linking, so hooks run only on
// a real change: an active root put under an inactive parent gets OnDisable.
Node& Node::AddChild(std::unique_ptr<Node> child) {
  const bool wasActive = child->activeInHierarchy();
  child->parent_ = this;
  Node& ref = *child;
  children_.push_back(std::move(child));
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
  // Must be read while parent_ is still set. Once detached, only the node's own flags count, so
  // leaving an inactive parent can switch it on. A node already marked destroyed is inactive both
  // times and gets no hooks.
  const bool wasActive = activeInHierarchy();
  parent_ = nullptr;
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

// Scales, then rotates, then translates by the parent. With a parent at (10, 0), scale 2 and
// rotation 90, local (3, 0) becomes (6, 0), then (0, 6), then (10, 6).
Vec3 Node::position() const {
  if (!parent_) return localPosition_;
  return parent_->position() +
         Rotate(Scale(parent_->lossyScale(), localPosition_), parent_->rotation());
}

void Node::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  // Undoes position() in reverse order: world (10, 6) under that same parent gives (0, 6), then
  // (6, 0), then local (3, 0). An axis with zero parent scale gets local 0.
  const Vec3 offset = Rotate(world - parent_->position(), -parent_->rotation());
  const Vec3 scale = parent_->lossyScale();
  localPosition_ = {SafeDivide(offset.x, scale.x), SafeDivide(offset.y, scale.y),
                    SafeDivide(offset.z, scale.z)};
}

Vec3 Node::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

float Node::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Rect Node::worldRect() const {
  const Vec3 scale = lossyScale();
  // A negative scale mirrors the node, but its size stays positive: width 100 at scale -2 gives
  // 200.
  return {position().XY(), {size_.x * std::abs(scale.x), size_.y * std::abs(scale.y)}};
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_ || n->destroyed_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive or destroyed ancestor the result stays false, so only the flag is stored and
  // no hook runs.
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

// On an inactive node the behaviour is only registered, and PropagateActive wakes it later.
// Node::Add sets the node pointer beforehand, so Awake can use node().
void Node::AttachBehaviour(Behaviour& behaviour) {
  Behaviours::Register(behaviour);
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

// The earlier state is passed in because activeInHierarchy() is false as soon as destroyed_ is
// set. It decides whether OnDisable is due.
void Node::MarkDestroyed(bool wasActive) {
  destroyed_ = true;
  Tweens::Kill(this);
  for (const auto& component : components_) {
    Tweens::Kill(component.get());
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
      behaviour->destroyed_ = true;
      behaviour->StopAllCoroutines();
      if (wasActive && behaviour->awoken_ && behaviour->enabled_) behaviour->OnDisable();
    }
  }
  for (const auto& child : children_) {
    // Works out the child's earlier state from its own flag: under an active parent, a child
    // switched off gets no OnDisable.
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
