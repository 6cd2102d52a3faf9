// Widget state changes.
#include "platform/widgets.h"

#include <algorithm>

namespace platform {

// Stores toggle and slider values, telling listeners after the new state is in place and only on a
// real change, and follows parent links up from a node to resolve its sorting layer and opacity.
void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Slider::SetValue(float value) {
  // std::clamp needs an upper bound that is not below the lower one; std::max ensures it, so with
  // minValue 5 and maxValue 2 a value of 3 becomes 5.
  const float clamped = std::clamp(value, minValue, std::max(minValue, maxValue));
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, minValue, std::max(minValue, maxValue));
}

SortingLayer SortingLayerOf(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (const auto* group = n->Get<SortingGroup>()) return group->layer;
  }
  return SortingLayer::World;
}

void SetSortingLayer(Node& node, SortingLayer layer) {
  auto* group = node.Get<SortingGroup>();
  if (!group) group = &node.Add<SortingGroup>();
  group->layer = layer;
}

float GroupAlpha(const Node& node) {
  float alpha = 1.0f;
  for (const Node* n = &node; n; n = n->parent()) {
    if (const auto* group = n->Get<CanvasGroup>()) alpha *= group->alpha;
  }
  return alpha;
}

}  // namespace platform
