// Small builders of the shop's placeholder widgets on the 720 x 1280 canvas: nodes named after
// the fields that hold them, panels, labels, filled bars and buttons with a text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

struct ShopPanels {
  static platform::Node& Add(platform::Node& parent, std::string name, platform::Vec2 at,
                             platform::Vec2 size);
  static platform::Image& AddImage(platform::Node& parent, std::string name, platform::Vec2 at,
                                   platform::Vec2 size, std::string sprite,
                                   platform::Color color = platform::Color::White());
  static platform::Text& AddText(platform::Node& parent, std::string name, platform::Vec2 at,
                                 platform::Vec2 size, float fontSize,
                                 platform::TextAnchor alignment = platform::TextAnchor::Center);
  // A horizontal bar filled from the left.
  static platform::Image& AddBar(platform::Node& parent, std::string name, platform::Vec2 at,
                                 platform::Vec2 size, platform::Color color);
  // A button with an image and, when `textKey` names a text, a label of it.
  static platform::Button& AddButton(platform::Node& parent, const std::string& name,
                                     platform::Vec2 at, platform::Vec2 size, std::string sprite,
                                     std::string_view textKey, std::function<void()> onClick);
  // The text of a language key, empty when there is none.
  static std::string Label(std::string_view key);
};
