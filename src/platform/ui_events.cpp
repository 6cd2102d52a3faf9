// Raycasts walk the canvases from the top of the drawing order down.
#include "platform/ui_events.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"

namespace platform {
namespace {

// Turns the pointer into widget clicks and slider drags. TopmostIn finds the raycast target drawn
// last at a point, and HandlerOf climbs from it to the widget that reacts. Process does this at
// press and again at release, and clicks only when both give the same handler. g_pressed and
// g_sliding carry the gesture from one frame to the next.
Node* g_pressed = nullptr;  // handler node pressed this gesture
Node* g_sliding = nullptr;

bool BlocksRaycasts(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (const auto* group = n->Get<CanvasGroup>(); group && !group->blocksRaycasts) return false;
  }
  return true;
}

// Kept apart from BlocksRaycasts: a group that is not interactable still takes the touch, so
// nothing beneath it is hit.
bool GroupsInteractable(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (const auto* group = n->Get<CanvasGroup>(); group && !group->interactable) return false;
  }
  return true;
}

bool IsRaycastTarget(const Node& node) {
  if (const auto* image = node.Get<Image>(); image && image->raycastTarget) return true;
  if (const auto* text = node.Get<Text>(); text && text->raycastTarget) return true;
  return false;
}

// Offers the raycast targets of a subtree to `take`, topmost first (later siblings draw on
// top, children on top of their parent), until it takes one; returns that one, else null.
template <class Take>
Node* TopmostFirst(Node& node, Take& take) {
  if (!node.activeSelf() || node.destroyed()) return nullptr;
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Node* hit = TopmostFirst(**it, take)) return hit;
  }
  return IsRaycastTarget(node) && take(node) ? &node : nullptr;
}

Node* TopmostIn(Node& node, Vec2 screen) {
  auto under = [screen](const Node& target) {
    return target.worldRect().Contains(screen) && BlocksRaycasts(target);
  };
  return TopmostFirst(node, under);
}

// Ignores `interactable`, so a disabled button still absorbs a press instead of passing it to an
// outer handler.
Node* HandlerOf(Node* node) {
  for (Node* n = node; n; n = n->parent()) {
    if (n->Get<Button>() || n->Get<Toggle>() || n->Get<Slider>()) return n;
  }
  return nullptr;
}

bool IsClickable(const Node& node) {
  if (!node.activeInHierarchy()) return false;
  // The node's own widgets first: most nodes have none, and the groups above cost a walk.
  const auto* button = node.Get<Button>();
  const auto* toggle = node.Get<Toggle>();
  return ((button && button->interactable) || (toggle && toggle->interactable)) &&
         GroupsInteractable(node);
}

void DragSlider(Node& node, Vec2 screen) {
  auto* slider = node.Get<Slider>();
  if (!slider || !slider->interactable) return;
  const Rect rect = node.worldRect();
  if (rect.size.x <= 0) return;
  // With center.x 100 and width 80 the left edge is 60, so screen.x 80 gives t = 0.25; for a range
  // of 0 to 8 that sets 2. The clamp holds the end value when the pointer leaves the rect.
  const float t =
      std::clamp((screen.x - (rect.center.x - rect.size.x * 0.5f)) / rect.size.x, 0.0f, 1.0f);
  slider->SetValue(slider->minValue + (slider->maxValue - slider->minValue) * t);
}

}  // namespace

Node* UiEvents::RaycastTarget(Vec2 screen) {
  if (Node* hit = TopmostIn(SceneManager::persistentCanvas(), screen)) return hit;
  if (Scene* scene = SceneManager::active()) return TopmostIn(scene->canvas(), screen);
  return nullptr;
}

bool UiEvents::IsPointerOverWidget() { return RaycastTarget(Input::pointerPosition()) != nullptr; }

bool UiEvents::Click(Node& node) {
  if (!IsClickable(node)) return false;
  // A press is one save: whatever its handler writes (a price, a claim mark, every currency
  // it pays) reaches the disk together when it returns, so a kill leaves all or none of it.
  SettingsStore::Batch press;
  if (auto* button = node.Get<Button>(); button && button->interactable) {
    button->onClick.Invoke();
    return true;
  }
  auto* toggle = node.Get<Toggle>();
  toggle->SetIsOn(!toggle->isOn());
  return true;
}

bool UiEvents::IsReachable(Node& node) {
  return IsClickable(node) && HandlerOf(RaycastTarget(node.worldRect().center)) == &node;
}

RaycastTargets::RaycastTargets() {
  auto keep = [this](Node& target) {
    if (BlocksRaycasts(target)) targets_.emplace_back(&target, target.worldRect());
    return false;
  };
  TopmostFirst(SceneManager::persistentCanvas(), keep);
  if (Scene* scene = SceneManager::active()) TopmostFirst(scene->canvas(), keep);
}

Node* RaycastTargets::At(Vec2 screen) const {
  for (const auto& [target, rect] : targets_) {
    if (rect.Contains(screen)) return target;
  }
  return nullptr;
}

bool RaycastTargets::IsReachable(Node& node) const {
  return IsClickable(node) && HandlerOf(At(node.worldRect().center)) == &node;
}

void UiEvents::Process() {
  const Vec2 pointer = Input::pointerPosition();
  if (Input::GetPointerDown()) {
    g_pressed = HandlerOf(RaycastTarget(pointer));
    g_sliding = g_pressed && g_pressed->Get<Slider>() ? g_pressed : nullptr;
  }
  if (g_sliding && Input::GetPointer()) {
    if (g_sliding->destroyed()) {
      g_sliding = nullptr;
    } else {
      DragSlider(*g_sliding, pointer);
    }
  }
  if (Input::GetPointerUp()) {
    Node* released = HandlerOf(RaycastTarget(pointer));
    // Cleared before Click, so the handlers it runs find no gesture in progress.
    Node* pressed = std::exchange(g_pressed, nullptr);
    g_sliding = nullptr;
    if (pressed && pressed == released && !pressed->destroyed()) Click(*pressed);
  }
}

void UiEvents::Reset() {
  g_pressed = nullptr;
  g_sliding = nullptr;
}

}  // namespace platform
