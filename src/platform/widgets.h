// Visual and interactive components of the node tree. The front end draws them; the
// pointer dispatch (ui_events.h) hit-tests them. Sprites are ids the front end knows how
// to draw ("car_3", "box_gift", ...); no image files are involved.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/node.h"

namespace platform {

enum class TextAnchor { Left, Center, Right };

// A label in the interface.
class Text final : public Component {
 public:
  std::string text;
  float fontSize = 32.0f;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::Center;
  bool bold = false;
  bool raycastTarget = false;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A rectangle of the interface drawn with a sprite and a colour, optionally filled in part
// (bars, radial timers). Images are raycast targets unless told otherwise.
class Image final : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool raycastTarget = true;
};

// A sprite in the world (cars, boxes, enemies), drawn in sorting order.
class SpriteRenderer final : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
};

// The drawing pass of a world sprite: the world, under the interface, or the overlay, over
// the scene's interface and under the persistent one (for an object that must stay in view
// over buttons and panels, such as one held under the finger).
enum class SortingLayer { World, Overlay };

// Puts the world sprites of its subtree on a sorting layer; within a layer they keep their
// sorting order. The nearest group above a sprite decides.
class SortingGroup final : public Component {
 public:
  SortingLayer layer = SortingLayer::World;
};

// The layer of a node's sprites: that of the nearest sorting group at or above it, else World.
SortingLayer SortingLayerOf(const Node& node);
// Puts a subtree on a layer; its group is added on first use.
void SetSortingLayer(Node& node, SortingLayer layer);

// Opacity and input switch for a subtree of the interface.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class Button final : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
};

class Toggle final : public Component {
 public:
  bool interactable = true;
  bool isOn() const { return isOn_; }
  // Changes the state and tells listeners when it really changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  Event<bool> onValueChanged;

 private:
  bool isOn_ = false;
};

class Slider final : public Component {
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value() const { return value_; }
  // Clamps into [minValue, maxValue] and tells listeners when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  Event<float> onValueChanged;

 private:
  float value_ = 0.0f;
};

// How the interface canvas follows the screen: 0 matches the reference width, 1 the height.
class CanvasScaler final : public Component {
 public:
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 1.0f;
};

// Effective opacity of a node: the product of every canvas group above it.
float GroupAlpha(const Node& node);

}  // namespace platform
