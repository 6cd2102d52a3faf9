// Placeholder widgets of the shop.
#include "game/ShopPanels.h"

#include <utility>

#include "ui/ApplicationLanguage.h"

// Every widget of this builder starts here. The position is relative to the parent, with z at 0,
// and the returned reference belongs to a node the parent holds.
platform::Node& ShopPanels::Add(platform::Node& parent, std::string name, platform::Vec2 at,
                                platform::Vec2 size) {
  platform::Node& node = parent.AddChild(std::move(name));
  node.SetLocalPosition({at.x, at.y, 0});
  node.SetSize(size);
  return node;
}

platform::Image& ShopPanels::AddImage(platform::Node& parent, std::string name, platform::Vec2 at,
                                      platform::Vec2 size, std::string sprite,
                                      platform::Color color) {
  auto& image = Add(parent, std::move(name), at, size).Add<platform::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  // Images made here are decoration: an icon on a button would otherwise take the press meant for
  // the button.
  image.raycastTarget = false;
  return image;
}

platform::Text& ShopPanels::AddText(platform::Node& parent, std::string name, platform::Vec2 at,
                                    platform::Vec2 size, float fontSize,
                                    platform::TextAnchor alignment) {
  // The text itself is not set here; callers assign it through the returned reference.
  auto& text = Add(parent, std::move(name), at, size).Add<platform::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.bold = true;
  return text;
}

// Builds two sibling images, a dark track and the coloured fill over it, and returns the fill,
// whose fillAmount is the value shown. The track comes first so that it lies behind, and also
// because `name` is moved away by the second call.
platform::Image& ShopPanels::AddBar(platform::Node& parent, std::string name, platform::Vec2 at,
                                    platform::Vec2 size, platform::Color color) {
  AddImage(parent, name + "_track", at, size, "bar", platform::Color::Hex(0x1d2b3a, 0.85f));
  // The fill is inset by 2 on each side, so a bar of 320 x 22 gets a fill of 316 x 18.
  platform::Image& fill =
      AddImage(parent, std::move(name), at, {size.x - 4, size.y - 4}, "bar", color);
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  return fill;
}

platform::Button& ShopPanels::AddButton(platform::Node& parent, const std::string& name,
                                        platform::Vec2 at, platform::Vec2 size, std::string sprite,
                                        std::string_view textKey, std::function<void()> onClick) {
  platform::Node& node = Add(parent, name, at, size);
  auto& image = node.Add<platform::Image>();
  image.sprite = std::move(sprite);
  // With an empty key the button has no Text child at all, so callers that want a changing text
  // add their own.
  if (!textKey.empty()) AddText(node, name + "_label", {0, 0}, size, 26).text = Label(textKey);
  auto& button = node.Add<platform::Button>();
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// The lookup happens once, when the widget is built. A label keeps that text after a change of
// language unless other code sets it again.
std::string ShopPanels::Label(std::string_view key) {
  return ApplicationLanguage::GetTextValue(key).value_or(std::string());
}
