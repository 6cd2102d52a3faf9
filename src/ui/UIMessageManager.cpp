// Layout of the message bar: a rounded strip in the upper third of the screen.
#include "ui/UIMessageManager.h"

UIMessageManager& UIMessageManager::Create(platform::Node& canvas) {
  platform::Node& root = canvas.AddChild("UIMessageManager");
  root.SetSize({0, 0});
  auto& view = root.Add<UIMessageManager>();

  platform::Node& bar = root.AddChild("_TransformMessageHud");
  bar.SetLocalPosition({0, 260, 0});
  bar.SetSize({640, 84});
  auto& background = bar.Add<platform::Image>();
  background.sprite = "panel";
  background.raycastTarget = false;
  view._MessageBackground = &background;

  platform::Node& text = bar.AddChild("_MessageText");
  text.SetSize({600, 70});
  auto& label = text.Add<platform::Text>();
  label.fontSize = 30;
  view._MessageText = &label;

  view._TransformMessageHud = &bar;
  bar.SetActive(false);
  return view;
}
