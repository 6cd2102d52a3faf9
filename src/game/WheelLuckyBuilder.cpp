// Layout of the lucky wheel: a dimmed screen and a panel with the title, the wheel under its
// pointer, the turn count and the time to the next free turn, the free and the diamond spin
// buttons and a close button; the prize shows on a layer over the whole panel.
#include "game/WheelLuckyBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/GameConfig.h"
#include "core/GameData.h"
#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/UIWheelLucky.h"
#include "ui/WheelLuckyManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddLabel;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

// Builds the wheel's node tree once and hands pointers into it to two components on one root node:
// the manager gets the dialog nodes, the prize table and the spin settings, the view gets the
// widgets to fill and animate. Button listeners hold a reference to the manager and only forward
// taps to it, so it must outlive the nodes. The root stays inactive until the whole tree is wired.
// The dialog hangs from the canvas beside the root, so activating the root does not show it.
constexpr const char* kName = "WheelLuckyManager";
constexpr unsigned kTitleColour = 0xfff3c4;
// At the panel's resting scale of 1.1 it spans most of the canvas.
constexpr Vec2 kPanelSize{600, 900};
constexpr float kWheelY = 120.0f;
constexpr float kWheelSize = 440.0f;
// Both radii run from the wheel's centre, whose edge is at 220: a 64-point icon at 160 spans 128
// to 192 and a 26-point name at 100 spans 87 to 113, so the two stay apart.
constexpr float kIconRadius = 160.0f;
constexpr float kNameRadius = 100.0f;
constexpr Vec2 kButtonSize{220, 80};
constexpr unsigned kSegmentColours[] = {0xf25f5c, 0xffe066, 0x70c1b3, 0x5fa8d3, 0xb388eb, 0xff9f1c};
// Turns, speed and the number of segments are the wheel's own; the segments follow the table.
constexpr int kFullTurns = 5;
constexpr float kDegreesPerFrame = 20.0f;

// Segment `index` of `count`, clockwise from the top: its wedge, icon and name turn with the
// wheel; at rest under the pointer they stand upright.
void AddSegment(Node& wheel, UIWheelLucky& view, int index, int count) {
  // With 8 segments the span is 45 degrees, and segment 1 has its centre at 67.5 degrees clockwise
  // from the top. The caller must pass a count above zero.
  const float span = 360.0f / static_cast<float>(count);
  const float centre = span * (static_cast<float>(index) + 0.5f);
  const float radians = centre * std::numbers::pi_v<float> / 180.0f;
  const std::string name = Field(kName, "segment" + std::to_string(index));
  Node& wedge = AddNode(wheel, name, {0, 0}, {kWheelSize, kWheelSize});
  // Positive rotation is counterclockwise, so the minus sign lays the wedges out clockwise. The
  // wedge turns to its starting edge, the icon and name to its centre.
  wedge.SetLocalRotation(-span * static_cast<float>(index));
  // Six colours serve any count: the modulo gives segment 6 the colour of segment 0.
  platform::Image& fill = AddImage(
      wedge, "wheel_disc", Color::Hex(kSegmentColours[index % std::size(kSegmentColours)]), false);
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Radial360;
  fill.fillAmount = 1.0f / static_cast<float>(count);

  // Sine gives x and cosine gives y because the angle is measured clockwise from the top: 0
  // degrees lands at (0, radius), 90 degrees at (radius, 0).
  const auto at = [&](float radius) {
    return Vec2{std::sin(radians) * radius, std::cos(radians) * radius};
  };
  Node& icon = AddNode(wheel, name + ".icon", at(kIconRadius), {64, 64});
  icon.SetLocalRotation(-centre);
  // Appended in call order, and Build calls with a rising index, so entry i here and in the names
  // belongs to table row i.
  view.icons.push_back(&AddImage(icon, "", Color::White(), false));
  Node& label = AddNode(wheel, name + ".name", at(kNameRadius), {84, 26});
  label.SetLocalRotation(-centre);
  view.names.push_back(&AddText(label, 18, Color::Hex(0x1d2b3a)));
}

void AddRewardLayer(Node& panel, WheelLuckyManager& manager, UIWheelLucky& view) {
  Node& layer = AddNode(panel, Field(kName, "_TransformReward"), {0, 0}, kPanelSize);
  view._TransformReward = &layer;
  view._PanelImageReward = &AddImage(layer, "panel", Color::Hex(0x000000, 0.85f), true);
  // The layer itself is the button, so a tap anywhere on the panel collects the prize. The images
  // on it are not raycast targets and leave the tap to the layer.
  layer.Add<platform::Button>().onClick.AddListener([&manager] { manager.TapToGetReward(); });
  Node& effect = AddNode(layer, Field(kName, "_FxTransformReward"), {0, 80}, {300, 300});
  AddImage(effect, "fx_sunshine", Color::White(), false);
  view._FxTransformReward = &effect;
  Node& sprite = AddNode(layer, Field(kName, "_SpriteTransformReward"), {0, 80}, {150, 150});
  view._SpriteReward = &AddImage(sprite, "", Color::White(), false);
  view._SpriteTransformReward = &sprite;
  view._DescriptionReward =
      &AddLabel(layer, Field(kName, "_DescriptionReward"), {0, -110}, {520, 60}, 40, kTitleColour);
  view.label_tap_to_close = &AddLabel(layer, Field(kName, "_TapToClose"), {0, -220}, {400, 44}, 28,
                                      0xffffff, ApplicationLanguage::Text_label_tap_to_close);
  // The same hint is held twice, as a text and as a node, so it can be translated through one and
  // hidden through the other.
  view._TapToClose = &view.label_tap_to_close->node();
  layer.SetActive(false);
}

}  // namespace

void WheelLuckyBuilder::Build(platform::Scene& scene, const GameTables& data) {
  Node& canvas = scene.canvas();
  Node& root = canvas.AddChild(kName);
  // Awakened once its fields are set.
  root.SetActive(false);
  auto& manager = root.Add<WheelLuckyManager>();
  auto& view = root.Add<UIWheelLucky>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "Transform_Hud", kPanelSize);
  Node& panel = *dialog.panel;
  manager.Transform_Hud = dialog.hud;
  manager.Transform_Panel = &panel;
  manager._UiWheelLucky = &view;
  // A pointer to the caller's table, not a copy: the tables must outlive the manager.
  manager._WheelLuckyData = &data.WheelLuckyData;
  manager._SpeedRotation = kDegreesPerFrame;
  manager._MaxRoundRotation = kFullTurns;
  // An empty table still gives a part count of 1, so the count can serve as a divisor; the loop
  // below then adds no segments.
  manager._MaxPartItem = std::max(data.WheelLuckyData.GetSize(), 1);

  view.label_title = &AddLabel(panel, Field(kName, "title"), {0, 390}, {420, 60}, 44, kTitleColour,
                               ApplicationLanguage::Text_label_spin_and_win);
  widget_build::AddCloseButton(panel, Field(kName, "button_close"), kPanelSize)
      .onClick.AddListener([&manager] { manager.DisableWheelLuckyManager(); });

  // Later siblings draw over earlier ones: the glow, the rim, the wheel, then the hub and the
  // pointer. Only the segments are children of the wheel node, so turning it leaves the rest
  // still. The rim is 24 points wider and shows as a 12-point ring.
  Node& wheelPart =
      AddNode(panel, Field(kName, "wheelPart"), {0, kWheelY}, {kWheelSize, kWheelSize});
  Node& spinEffect =
      AddNode(wheelPart, Field(kName, "_FxSpin"), {0, 0}, {kWheelSize + 60, kWheelSize + 60});
  AddImage(spinEffect, "fx_sunshine", Color::White(), false);
  spinEffect.SetActive(false);
  view._FxSpin = &spinEffect;
  Node& rim = AddNode(wheelPart, Field(kName, "rim"), {0, 0}, {kWheelSize + 24, kWheelSize + 24});
  AddImage(rim, "wheel_disc", Color::Hex(0xfff3c4), false);
  Node& wheel = AddNode(wheelPart, Field(kName, "wheel"), {0, 0}, {kWheelSize, kWheelSize});
  view.wheel = &wheel;
  const int count = manager._MaxPartItem;
  for (int i = 0; i < data.WheelLuckyData.GetSize(); ++i) AddSegment(wheel, view, i, count);
  Node& hub = AddNode(wheelPart, Field(kName, "hub"), {0, 0}, {70, 70});
  AddImage(hub, "wheel_disc", Color::Hex(0xfff3c4), false);
  // The wheel's top edge is at 220, the pointer's centre at 230; being 56 points high, it reaches
  // 18 points into the wheel.
  Node& pointer =
      AddNode(wheelPart, Field(kName, "pointer"), {0, kWheelSize * 0.5f + 10}, {36, 56});
  AddImage(pointer, "button_red", Color::White(), false);

  Node& turnsPart = AddNode(panel, Field(kName, "turnsPart"), {0, -170}, {560, 100});
  view.text_turns =
      &AddLabel(turnsPart, Field(kName, "text_turns"), {0, 20}, {400, 40}, 30, 0xffffff);
  view.text_next_time =
      &AddLabel(turnsPart, Field(kName, "text_next_time"), {0, -25}, {300, 36}, 26, 0x9dff7a);

  Node& buttonsPart = AddNode(panel, Field(kName, "buttonsPart"), {0, -300}, {560, 100});
  platform::Button& spin =
      AddButton(buttonsPart, Field(kName, "spin_button"), {-130, 0}, kButtonSize, "green",
                ApplicationLanguage::Text_label_watch_to_spin);
  spin.onClick.AddListener([&manager] { manager.DoSpinLuckyWheel(); });
  view.spin_button = &spin;
  // AddButton adds the label as the button's last child, so this must run before anything else is
  // added to the button, as the icon is to the diamond button below.
  view.label_free_spin = spin.node().children().back()->Get<platform::Text>();
  platform::Button& gem =
      AddButton(buttonsPart, Field(kName, "button_spin_gem"), {130, 0}, kButtonSize, "blue",
                std::to_string(GameConfig::DiamondsForSpin));
  gem.onClick.AddListener([&manager] { manager.DoSpinLuckyGem(); });
  Node& diamond = AddNode(gem.node(), Field(kName, "button_spin_gem.icon"), {-50, 0}, {44, 44});
  AddImage(diamond, "diamond", Color::White(), false);

  manager._Transforms = {&wheelPart, &turnsPart, &buttonsPart};
  // Added after the panel's other children, so that it covers them, the close button included.
  AddRewardLayer(panel, manager, view);
  root.SetActive(true);
}
