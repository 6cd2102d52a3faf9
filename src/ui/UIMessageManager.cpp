// Layout of the messages: the message bar in the upper third of the screen, the wave banner
// above the board and the alarm strip across the middle of the screen.
#include "ui/UIMessageManager.h"

namespace {

platform::Text& AddLabel(platform::Node& parent, const char* name, platform::Vec2 size,
                         float fontSize) {
  platform::Node& node = parent.AddChild(name);
  node.SetSize(size);
  auto& label = node.Add<platform::Text>();
  label.fontSize = fontSize;
  return label;
}

platform::Image& AddPanel(platform::Node& node, const char* sprite, platform::Color color) {
  auto& image = node.Add<platform::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

void BuildMessageBar(platform::Node& root, UIMessageManager& view) {
  platform::Node& bar = root.AddChild("_TransformMessageHud");
  bar.SetLocalPosition({0, 260, 0});
  bar.SetSize({640, 84});
  view._MessageBackground = &AddPanel(bar, "panel", platform::Color::White());
  view._MessageText = &AddLabel(bar, "_MessageText", {600, 70}, 30);
  view._TransformMessageHud = &bar;
  bar.SetActive(false);
}

void BuildWaveBanner(platform::Node& root, UIMessageManager& view) {
  platform::Node& wave = root.AddChild("_TransformWave");
  wave.SetLocalPosition({0, 120, 0});
  wave.SetSize({420, 110});
  AddPanel(wave, "panel", platform::Color::Hex(0x1d2b3a, 0.8f));
  platform::Text& label = AddLabel(wave, "_WaveText", {400, 100}, 56);
  label.bold = true;
  label.color = platform::Color::Hex(0xffd54a);
  view._WaveText = &label;
  view._TransformWave = &wave;
  wave.SetActive(false);
}

void BuildAlarmStrip(platform::Node& root, UIMessageManager& view) {
  platform::Node& alarm = root.AddChild("_TransformAlarmHud");
  alarm.SetLocalPosition({0, 120, 0});
  alarm.SetSize({720, 140});
  view._AlarmGroup = &alarm.Add<platform::CanvasGroup>();
  AddPanel(alarm, "panel", platform::Color::Hex(0xb3261e, 0.85f));
  platform::Node& band = alarm.AddChild("LoopBackground");
  band.SetSize({360, 140});
  AddPanel(band, "bar", platform::Color::Hex(0xffffff, 0.35f));
  view.LoopBackground = &band;
  platform::Text& label = AddLabel(alarm, "_AlarmText", {700, 120}, 64);
  label.bold = true;
  label.text = UIMessageManager::kAlarmText;
  view._AlarmText = &label;
  view._TransformAlarmHud = &alarm;
  alarm.SetActive(false);
}

}  // namespace

UIMessageManager& UIMessageManager::Create(platform::Node& canvas) {
  platform::Node& root = canvas.AddChild("UIMessageManager");
  root.SetSize({0, 0});
  auto& view = root.Add<UIMessageManager>();
  BuildWaveBanner(root, view);
  BuildAlarmStrip(root, view);
  BuildMessageBar(root, view);
  return view;
}
