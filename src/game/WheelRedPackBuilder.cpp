// Layout of the red-pack wheel: a round wheel of eight sectors in the panel's upper half
// (sector i at the top after a turn of 45 * i degrees), the spin button under it, close in
// the corner; the reward panel and the double-offer popup cover the whole panel.
#include "game/WheelRedPackBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/WidgetBuild.h"
#include "server/WheelRedPackManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

// Assembles the red-pack dialog on the canvas and connects it to a manager and a view on a
// separate root node. The manager starts with a local prize table and receives the taps of the
// spin, close, reward and double-offer buttons; the view holds the widgets that change. The reward
// panel and the popup are built last and hidden, so that they cover the wheel and its buttons once
// shown. The listeners refer to the manager, which must outlive them.
constexpr const char* kName = "WheelRedPackManager";
constexpr const char* kView = "UIWheelRedPack";
constexpr Vec2 kPanelSize{600, 900};
constexpr float kWheelRadius = 230.0f;
constexpr float kSectorDistance = 160.0f;
constexpr float kWheelY = 70.0f;

// Shown until the server's table arrives: small red packs, coins and the double sector.
WheelLuckyData AuthoredSectors() {
  WheelLuckyData data;
  // Amounts are in fen, a hundredth of a yuan, and the three arrays in this function run in
  // parallel: entry 3 is 50 fen, weight 5, shown as 0.5 yuan. Change them together.
  const int fen[] = {10, 20, 30, 50, 100, 200};
  const int weight[] = {40, 25, 15, 5, 0, 0};
  for (int i = 0; i < 6; ++i) {
    WheelLuckyProperty sector;
    sector.Index = i;
    sector.itemType = ClaimRewardType::RedPack;
    sector.amount = fen[i];
    sector.itemIcon = "red_pack";
    // The red packs' weights add up to 85; the coins' 10 and the double sector's 5 bring the table
    // to 100. The two largest red packs are on the wheel with a weight of 0.
    sector.Percent = weight[i];
    data._WheelLuckyProperties.push_back(sector);
  }
  const std::string names[] = {"0.1元", "0.2元", "0.3元", "0.5元", "1元", "2元"};
  for (int i = 0; i < 6; ++i) {
    data._WheelLuckyProperties[i]._name = names[i];
    data._WheelLuckyProperties[i].desc = "红包+" + names[i];
  }
  // Index must equal the position in the vector: the loop filled 0 to 5, so the coins take 6 and
  // the double sector 7.
  WheelLuckyProperty coins;
  coins.Index = 6;
  coins.itemType = ClaimRewardType::Coin;
  coins.amount = 100;
  coins._name = "+100";
  coins.desc = "金币+100";
  coins.itemIcon = "coin";
  coins.Percent = 10;
  data._WheelLuckyProperties.push_back(coins);
  // No amount is set here: this sector doubles the next wheel reward instead of paying one itself.
  WheelLuckyProperty twice;
  twice.Index = 7;
  twice.itemType = ClaimRewardType::WheelDouble;
  twice._name = "奖励\n翻倍";
  twice.desc = "下次获得转盘奖励翻倍";
  twice.itemIcon = "fx_star";
  twice.Percent = 5;
  data._WheelLuckyProperties.push_back(twice);
  return data;
}

void AddSectors(Node& wheel, UIWheelRedPack& view) {
  for (int i = 0; i < UIWheelRedPack::kSectors; ++i) {
    // The angle is counterclockwise from the right, so subtracting 45 per sector goes clockwise
    // from the top: sector 0 is at (0, 160), sector 2 at (160, 0). Turning the wheel 90 degrees
    // counterclockwise brings sector 2 to the top.
    const float radians = static_cast<float>((90.0 - 45.0 * i) * std::numbers::pi / 180.0);
    const Vec2 at{kSectorDistance * std::cos(radians), kSectorDistance * std::sin(radians)};
    const std::string name = Field(kView, "sector" + std::to_string(i));
    // Sectors are placed but not rotated, so icons and names are upright while the wheel stands at
    // 0 and tilt with it as it turns.
    Node& sector = AddNode(wheel, name, at, {90, 110});
    Node& icon = AddNode(sector, name + ".icon", {0, 16}, {56, 56});
    view.icons[i] = &AddImage(icon, "", Color::White(), false);
    Node& label = AddNode(sector, name + ".name", {0, -36}, {90, 40});
    view.names[i] = &AddText(label, 20, Color::White());
  }
}

void AddRewardPanel(Node& panel, WheelRedPackManager& manager, UIWheelRedPack& view) {
  Node& reward = AddNode(panel, Field(kView, "_TransformReward"), {0, 0}, kPanelSize);
  view._PanelImageReward = &AddImage(reward, "panel", Color::Hex(0x000000, 0.8f), true);
  // The backdrop doubles as the button: a tap anywhere on the panel claims the reward, since the
  // glow and the icon are not raycast targets.
  reward.Add<platform::Button>().onClick.AddListener([&manager] { manager.TapToGetReward(); });
  Node& fx = AddNode(reward, Field(kView, "_FxTransformReward"), {0, 80}, {260, 260});
  AddImage(fx, "fx_sunshine", Color::White(), false);
  view._FxTransformReward = &fx;
  Node& sprite = AddNode(reward, Field(kView, "_SpriteReward"), {0, 80}, {140, 140});
  view._SpriteReward = &AddImage(sprite, "", Color::White(), false);
  Node& desc = AddNode(reward, Field(kView, "_DescriptionReward"), {0, -90}, {480, 60});
  view._DescriptionReward = &AddText(desc, 36, Color::Hex(0xfff3c4));
  Node& hint = AddNode(reward, Field(kView, "tap_to_close"), {0, -200}, {300, 40});
  AddText(hint, 24, Color::White(), "点击领取");
  view.tap_to_close = &hint;
  reward.SetActive(false);
  view._TransformReward = &reward;
}

void AddDoublePopup(Node& panel, WheelRedPackManager& manager, UIWheelRedPack& view) {
  Node& popup = AddNode(panel, Field(kView, "popupTips"), {0, 0}, kPanelSize);
  // The backdrop takes touches but has no listener, so a tap beside the box does nothing and the
  // player must pick one of the two buttons.
  AddImage(popup, "", Color::Hex(0x000000, 0.6f), true);
  Node& box = AddNode(popup, Field(kView, "popupTipsPanel"), {0, 0}, {460, 360});
  AddImage(box, "panel", Color::Hex(widget_build::kDialogPanelTint), true);
  Node& text = AddNode(box, Field(kView, "popupTipsText"), {0, 80}, {420, 80});
  AddText(text, 30, Color::Hex(0xfff3c4), "下次获得转盘奖励翻倍");
  AddButton(box, Field(kView, "button_double"), {0, -40}, {260, 80}, "orange", "看视频翻倍")
      .onClick.AddListener([&manager] { manager.DoSpinDouble(); });
  AddButton(box, Field(kView, "popup_close"), {0, -130}, {200, 60}, "grey", "放弃")
      .onClick.AddListener([&manager] { manager.DeclineDouble(); });
  popup.SetActive(false);
  view.popupTips = &popup;
  view.popupTipsPanel = &box;
}

}  // namespace

void WheelRedPackBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  Node& root = canvas.AddChild(kName);
  auto& manager = root.Add<WheelRedPackManager>();
  auto& view = root.Add<UIWheelRedPack>();
  manager._UiWheelLucky = &view;
  // The manager holds this table by value, so it can be replaced without touching shared game
  // data.
  manager._WheelLuckyData = AuthoredSectors();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "Transform_Hud", kPanelSize);
  Node& panel = *dialog.panel;
  manager.Transform_Hud = dialog.hud;
  manager.Transform_Panel = &panel;

  Node& title = AddNode(panel, Field(kName, "title"), {0, 390}, {400, 60});
  AddText(title, 44, Color::Hex(0xfff3c4), "红包转盘");
  Node& wheel =
      AddNode(panel, Field(kView, "wheel"), {0, kWheelY}, {2 * kWheelRadius, 2 * kWheelRadius});
  // A round wheel (a square one turned its corners over the spin button).
  AddImage(wheel, "wheel_disc", Color::Hex(0xc0392b), false);
  view.wheel = &wheel;
  AddSectors(wheel, view);
  // A child of the panel, not of the wheel, so it stays put while the wheel turns. Its centre is
  // at 70 + 230 = 300, right on the wheel's top edge.
  Node& pointer = AddNode(panel, Field(kView, "pointer"), {0, kWheelY + kWheelRadius}, {30, 40});
  AddImage(pointer, "", Color::Hex(0xffd54f), false);
  Node& fx =
      AddNode(panel, Field(kView, "fx_spin"), {0, kWheelY}, {2 * kWheelRadius, 2 * kWheelRadius});
  AddImage(fx, "fx_star", Color::Hex(0xffffff, 0.3f), false);
  fx.SetActive(false);
  view.fx_spin = &fx;

  // The spin button's centre ends up at -250 + 20 = -230 and its top at -185, 25 points below the
  // wheel's lowest point at -160.
  Node& parts = AddNode(panel, Field(kName, "_Transforms0"), {0, -250}, {560, 200});
  manager._Transforms.push_back(&parts);
  platform::Button& spin =
      AddButton(parts, Field(kView, "spin_button"), {0, 20}, {280, 90}, "green", "");
  spin.onClick.AddListener([&manager] { manager.DoSpinLuckyWheel(); });
  view.spin_button = &spin;
  // AddButton names the label node after the button plus "Label". The result is used unchecked, so
  // both names must change together.
  view.spin_label = spin.node().Find(Field(kView, "spin_buttonLabel"))->Get<platform::Text>();
  platform::Button& close =
      widget_build::AddCloseButton(panel, Field(kView, "close_button"), kPanelSize);
  close.onClick.AddListener([&manager] { manager.ClickCloseWheelRedPackManager(); });
  view.close_button = &close;

  // The popup comes after the reward panel and so draws over it if both are shown.
  AddRewardPanel(panel, manager, view);
  AddDoublePopup(panel, manager, view);
}
