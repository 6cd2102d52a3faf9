// Layout of the messages: every channel is light text on a dark, nearly opaque plate inside a
// rim, so it reads over the board, the battle and any window. The notice and the message bar
// sit in the upper third, the wave banner and the alarm strip across the battle, the force
// message in the middle over a backdrop that takes every tap.
#include "game/MessageBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/HudLayout.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddLabel;
using widget_build::AddNode;
using widget_build::AddText;

constexpr unsigned kPlate = 0x1d2b3a;
constexpr float kPlateAlpha = 0.94f;
// The rim shows on all four sides, so a plate loses twice this width each way: the 640 x 90
// message bar gets a plate of 628 x 78.
constexpr float kRimWidth = 6.0f;
constexpr unsigned kTextColour = 0xffffff;
constexpr unsigned kGold = 0xffd54a;

// A rim image (tinted by the caller) with a dark plate inside it.
platform::Image& AddPlate(Node& node, Color rim) {
  platform::Image& rimImage = AddImage(node, "panel", rim, false);
  // The size is read once, so the node must have its final size before this call; the plate does
  // not follow a later change.
  const Vec2 size = node.size();
  Node& plate = AddNode(node, node.name() + "Plate", {0, 0},
                        {size.x - 2 * kRimWidth, size.y - 2 * kRimWidth});
  AddImage(plate, "panel", Color::Hex(kPlate, kPlateAlpha), false);
  return rimImage;
}

// The bar keeps its rim image in the view, unlike the other plates, so its colour can be changed
// per message. The label is added after the plate and so draws over it.
void BuildMessageBar(Node& root, UIMessageManager& view) {
  Node& bar = AddNode(root, "_TransformMessageHud", {0, 260}, {640, 90});
  view._MessageBackground = &AddPlate(bar, Color::White());
  view._MessageText = &AddLabel(bar, "_MessageText", {0, 0}, {600, 70}, 30, kTextColour);
  view._TransformMessageHud = &bar;
  bar.SetActive(false);
}

// The banner shares its centre height of 120 with the alarm strip. When both are on, the strip
// covers it, because it is added to the root later.
void BuildWaveBanner(Node& root, UIMessageManager& view) {
  Node& wave = AddNode(root, "_TransformWave", {0, 120}, {440, 120});
  AddPlate(wave, Color::Hex(kGold));
  view._WaveText = &AddLabel(wave, "_WaveText", {0, 0}, {400, 100}, 56, kGold);
  view._TransformWave = &wave;
  wave.SetActive(false);
}

// The canvas group sits on the strip's own node, so it covers the background, the band and the
// text together. The band is half the strip's 720 width and is added before the label, which keeps
// the text in front of it.
void BuildAlarmStrip(Node& root, UIMessageManager& view) {
  Node& alarm = AddNode(root, "_TransformAlarmHud", {0, 120}, {720, 140});
  view._AlarmGroup = &alarm.Add<platform::CanvasGroup>();
  AddImage(alarm, "panel", Color::Hex(0x8c1d18, 0.92f), false);
  Node& band = AddNode(alarm, "LoopBackground", {0, 0}, {360, 140});
  AddImage(band, "bar", Color::Hex(0xffffff, 0.2f), false);
  view.LoopBackground = &band;
  platform::Text& label = AddLabel(alarm, "_AlarmText", {0, 0}, {700, 120}, 64, kTextColour);
  label.text = UIMessageManager::kAlarmText;
  view._AlarmText = &label;
  view._TransformAlarmHud = &alarm;
  alarm.SetActive(false);
}

// The icon covers x from -280 to -200 and the text from -185 to 285, which keeps both inside the
// plate, whose edge is at 294.
void BuildNotice(Node& root, UIMessageManager& view) {
  Node& notice = AddNode(root, "_TransformNoticeHud", {0, 380}, {600, 110});
  AddPlate(notice, Color::Hex(kGold));
  Node& icon = AddNode(notice, "_NoticeIcon", {-240, 0}, {80, 80});
  view._NoticeIcon = &AddImage(icon, "", Color::White(), false);
  view._NoticeText = &AddLabel(notice, "_NoticeText", {50, 0}, {470, 80}, 30, kTextColour);
  view._TransformNoticeHud = &notice;
  notice.SetActive(false);
}

void BuildForceMessage(Node& root, UIMessageManager& view) {
  Node& group = AddNode(root, "MessageManager._TransformForceGroup", {0, 0}, HudLayout::kCanvas);
  // This image spans the whole canvas and takes taps, so nothing under it can be clicked while the
  // group is active. The panel is its child and draws above it, which leaves the two buttons
  // reachable.
  AddImage(group, "", Color::Hex(0x000000, 0.6f), true);
  constexpr Vec2 kPanelSize{600, 420};
  Node& panel = AddNode(group, "MessageManager.Transform_Panel", {0, 0}, kPanelSize);
  AddPlate(panel, Color::Hex(0xfff3c4));
  view._ForceText = &AddLabel(panel, "_ForceText", {0, 60}, {540, 200}, 34, kTextColour);
  platform::Button& accept = AddButton(panel, "MessageManager.button_accept", {0, -130}, {260, 80},
                                       "green", ApplicationLanguage::Text_label_ok);
  accept.onClick.AddListener([&view] { view.AcceptMessage(); });
  platform::Button& close =
      widget_build::AddCloseButton(panel, "MessageManager.transform_close_update", kPanelSize);
  close.onClick.AddListener([&view] { view.CloseForceMessage(); });
  view.transform_close_update = &close.node();
  view._TransformForceGroup = &group;
  group.SetActive(false);
}

}  // namespace

// Each channel is switched off on its own node while the root stays active, so the view is awake
// with nothing on screen. Children draw in the order they are added: the force message comes last
// and covers the other four. The root has no size because the channels are placed from its centre.
UIMessageManager& MessageBuilder::Build(Node& canvas) {
  Node& root = AddNode(canvas, "UIMessageManager", {0, 0}, {0, 0});
  auto& view = root.Add<UIMessageManager>();
  BuildWaveBanner(root, view);
  BuildAlarmStrip(root, view);
  BuildNotice(root, view);
  BuildMessageBar(root, view);
  BuildForceMessage(root, view);
  return view;
}
