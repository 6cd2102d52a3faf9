// The node tree: named nodes with a 2D transform (position, scale, rotation about z), an
// active flag and components. Behaviours are components with per-frame hooks and routines;
// the frame loop drives them. Children are owned by their parent; destroying a node
// destroys its subtree at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace platform {

class Behaviour;
class Node;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  // The behaviour this component is, else null: activation and teardown visit a node's
  // behaviours often enough (every pooled bullet) that a cast per component shows.
  Behaviour* asBehaviour() const { return behaviour_; }

 protected:
  Component() = default;
  // Asks for ActivityChanged when the component joins its node and whenever the node's
  // activity in the hierarchy changes: a component that keeps a list of the live ones
  // (colliders) learns of it then, rather than asking every one of them each frame.
  void WatchActivity() { watchesActivity_ = true; }
  virtual void ActivityChanged() {}

 private:
  friend class Node;
  friend class Behaviour;
  Node* node_ = nullptr;
  Behaviour* behaviour_ = nullptr;
  bool watchesActivity_ = false;
};

// A component the frame loop updates while its node is active in the hierarchy and it is
// enabled. Awake runs once, when it is added to an active node or else when its node first
// becomes active (so a behaviour can be configured on an inactive node before it wakes);
// Start runs before its first update. Deactivating the node
// stops its routines, as destroying it does.
class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void Start() {}
  // The empty hooks note that the class has none of its own, so the frame loop stops
  // visiting it for that phase (an override must not call them).
  virtual void Update() { lacksUpdate_ = true; }
  virtual void LateUpdate() { lacksLateUpdate_ = true; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  // True once its node is destroyed (it may live until the end of the frame).
  bool destroyed() const { return destroyed_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Creation order, the order in which the frame loop visits behaviours.
  std::uint64_t creationOrder() const { return sequence_; }

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }
  void StopAllCoroutines() { Routines::StopAll(this); }

 private:
  friend class Node;
  friend struct Behaviours;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool lacksUpdate_ = false;
  bool lacksLateUpdate_ = false;
  std::uint64_t sequence_ = 0;
};

class Node {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Hierarchy.
  Node* parent() const { return parent_; }
  Node& AddChild(std::string name);
  Node& AddChild(std::unique_ptr<Node> child);
  // Moves this node under `newParent`, keeping its world position when asked.
  void SetParent(Node& newParent, bool keepWorldPosition = false);
  std::unique_ptr<Node> DetachFromParent();
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Node* child(std::size_t index) const;
  int siblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Depth-first search of this subtree (this node included) by name.
  Node* Find(std::string_view name);
  bool IsDescendantOf(const Node& other) const;

  // Transform. Local values are relative to the parent; world values compose the chain.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    TransformChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    TransformChanged();
  }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    TransformChanged();
  }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  float rotation() const;
  // The three at once, for one walk up the tree instead of three.
  struct WorldPose {
    Vec3 position;
    Vec3 scale;
    float rotation = 0.0f;
  };
  WorldPose worldPose() const;
  // Size of the node's rectangle in its own (unscaled) units; widgets draw and hit-test it.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // The rectangle in world units (scale applied, rotation ignored).
  Rect worldRect() const;

  // Activity. The hierarchy's answer is kept up to date by every change that moves it.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys this node and its subtree at the end of the frame (detached from the tree now).
  void Destroy();
  bool destroyed() const { return destroyed_; }
  // Destroys a node that no parent owns (a scene root) in the same deferred way.
  static void Destroy(std::unique_ptr<Node> root);
  // Frees nodes destroyed during the frame; the frame loop calls it.
  static void FlushDestroyed();

 private:
  void AttachBehaviour(Behaviour& behaviour);
  // Recomputes the kept activity of this subtree after its inputs changed, and lists or
  // unlists the behaviours whose node changed.
  void RefreshActiveInHierarchy();
  void PropagateActive(bool becameActive);
  void MarkDestroyed(bool wasActive);
  // Forgets the world frame kept for the last parent asked about when this node is it or
  // one of its ancestors (see FrameOf).
  void TransformChanged();

  std::string name_;
  std::string tag_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0.0f;
  Vec2 size_{100, 100};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

// The behaviours the frame loop visits: for each phase, the active and enabled ones that
// have a hook for it (or still wait for their Start), in creation order. Kept as activity
// changes, so a frame visits none of the idle pooled objects.
struct Behaviours {
  static void RunUpdate();
  static void RunLateUpdate();
  // Behaviours that exist (active or not).
  static std::size_t Count();
  // Behaviours listed for the update and the late-update phase now, for tests.
  static std::size_t UpdateListed();
  static std::size_t LateUpdateListed();

 private:
  friend class Node;
  friend class Behaviour;
  static void Register(Behaviour& behaviour);
  static void Unregister(Behaviour& behaviour);
  // Lists or unlists `behaviour` for each phase as its state now asks.
  static void Relist(Behaviour& behaviour);
};

template <class T, class... Args>
T& Node::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  ref.node_ = this;
  components_.push_back(std::move(component));
  if constexpr (std::is_base_of_v<Behaviour, T>) AttachBehaviour(ref);
  if (Component& added = ref; added.watchesActivity_) added.ActivityChanged();
  return ref;
}

template <class T>
T* Node::Get() const {
  for (const auto& component : components_) {
    if constexpr (std::is_final_v<T>) {
      // A final class has no subclass, so only its exact type matches, and comparing types
      // costs far less than a cast (pooled copies are looked up on every take and return).
      const Component& each = *component;
      if (typeid(each) == typeid(T)) return static_cast<T*>(component.get());
    } else if constexpr (std::is_base_of_v<Behaviour, T>) {
      // Only a behaviour can be one: the node's sprites, colliders and texts cost no cast.
      if (Behaviour* behaviour = component->asBehaviour()) {
        if (auto* typed = dynamic_cast<T*>(behaviour)) return typed;
      }
    } else if (auto* typed = dynamic_cast<T*>(component.get())) {
      return typed;
    }
  }
  return nullptr;
}

template <class T>
T* Node::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = Get<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void Node::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
  }
  for (const auto& child : children_) child->GetAllInChildren(out, includeInactive);
}

}  // namespace platform
