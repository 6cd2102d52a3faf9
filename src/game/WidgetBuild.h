// Small builders of interface nodes for the scene builders: a sized node, an image, a text,
// a button with its label and a dialog's frame, placed from their parent's centre in canvas
// points.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/IDialog.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

namespace widget_build {

inline platform::Node& AddNode(platform::Node& parent, const std::string& name, platform::Vec2 at,
                               platform::Vec2 size) {
  platform::Node& node = parent.AddChild(name);
  node.SetLocalPosition({at.x, at.y, 0.0f});
  node.SetSize(size);
  return node;
}

inline platform::Image& AddImage(platform::Node& node, std::string sprite, platform::Color color,
                                 bool raycastTarget) {
  auto& image = node.Add<platform::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.raycastTarget = raycastTarget;
  return image;
}

inline platform::Text& AddText(platform::Node& node, float fontSize, platform::Color color,
                               std::string text = {}) {
  auto& label = node.Add<platform::Text>();
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = platform::TextAnchor::Center;
  label.bold = true;
  label.text = std::move(text);
  return label;
}

// The name of a manager's field, "Manager.field": widgets are named after the fields that
// hold them.
inline std::string Field(std::string_view manager, std::string_view field) {
  std::string name(manager);
  name += '.';
  name += field;
  return name;
}

// A sized text node in one colour.
inline platform::Text& AddLabel(platform::Node& parent, const std::string& name, platform::Vec2 at,
                                platform::Vec2 size, float fontSize, unsigned colour,
                                std::string text = {}) {
  platform::Node& node = AddNode(parent, name, at, size);
  return AddText(node, fontSize, platform::Color::Hex(colour), std::move(text));
}

// An amount with its currency's icon ("coin", "diamond", ...): a row `width` points wide
// centred at `at`, the icon at its left end and the amount left-aligned after it; returns
// the amount's label (named `name`, the icon `name_icon`).
inline platform::Text& AddAmount(platform::Node& parent, const std::string& name, platform::Vec2 at,
                                 float width, float fontSize, unsigned colour,
                                 std::string currencySprite) {
  const float icon = fontSize * 1.2f;
  platform::Node& iconNode =
      AddNode(parent, name + "_icon", {at.x - width * 0.5f + icon * 0.5f, at.y}, {icon, icon});
  AddImage(iconNode, std::move(currencySprite), platform::Color::White(), false);
  platform::Text& label = AddLabel(parent, name, {at.x + icon * 0.5f + 4.0f, at.y},
                                   {width - icon - 8.0f, fontSize * 1.4f}, fontSize, colour);
  label.alignment = platform::TextAnchor::Left;
  return label;
}

// A coloured button ("button_<colour>") with a centred label.
inline platform::Button& AddButton(platform::Node& parent, const std::string& name,
                                   platform::Vec2 at, platform::Vec2 size,
                                   const std::string& colour, const std::string& label) {
  platform::Node& node = AddNode(parent, name, at, size);
  AddImage(node, "button_" + colour, platform::Color::White(), true);
  auto& button = node.Add<platform::Button>();
  platform::Node& text = AddNode(node, name + "Label", {0, 0}, size);
  AddText(text, size.y * 0.4f, platform::Color::White(), label);
  return button;
}

// Every window's close button, one look everywhere: a red "X" button in the top-right corner
// of a panel of `panelSize`. It carries the close tag, so the back key closes the window
// through it, as a tap on it would.
inline platform::Button& AddCloseButton(platform::Node& panel, const std::string& name,
                                        platform::Vec2 panelSize) {
  constexpr float kSide = 64.0f;
  constexpr float kInset = 12.0f;
  const platform::Vec2 at{panelSize.x * 0.5f - kSide * 0.5f - kInset,
                          panelSize.y * 0.5f - kSide * 0.5f - kInset};
  platform::Button& button = AddButton(panel, name, at, {kSide, kSide}, "red", "X");
  button.node().SetTag(kCloseButtonTag);
  return button;
}

// The way out of a window that has no close button (a plain "continue", "decline" or
// "collect"): the back key presses it.
inline platform::Button& MarkAsClose(platform::Button& button) {
  button.node().SetTag(kCloseButtonTag);
  return button;
}

// The tint of every dialog's panel.
constexpr unsigned kDialogPanelTint = 0x1d2b3a;

struct DialogNodes {
  platform::Node* hud;
  platform::Node* panel;
};

// A dialog's frame, hidden until the dialog service opens it: a dimmed backdrop over the whole
// canvas that takes every touch, named `manager.hudField`, and the panel on it, named
// `manager.Transform_Panel`, as the fields that hold them are named.
inline DialogNodes AddDialog(platform::Node& canvas, const std::string& manager,
                             const std::string& hudField, platform::Vec2 panelSize) {
  platform::Node& hud =
      AddNode(canvas, manager + "." + hudField, {0, 0}, platform::Input::kReferenceSize);
  AddImage(hud, "", platform::Color::Hex(0x000000, 0.55f), true);
  platform::Node& panel = AddNode(hud, manager + ".Transform_Panel", {0, 0}, panelSize);
  AddImage(panel, "panel", platform::Color::Hex(kDialogPanelTint, 0.97f), true);
  hud.SetActive(false);
  return {&hud, &panel};
}

}  // namespace widget_build
