// Layout of the login calendar: a dimmed screen, a panel with the days in two rows (four,
// then three), the claim and double buttons under them and a close button in the corner.
#include "game/DailyLoginBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/DailyLoginManager.h"
#include "ui/DayItem.h"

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

// This one name goes to the manager's own node, to AddDialog and to Field for the parts of the
// window, so changing it renames them together.
constexpr const char* kName = "DailyLoginManager";
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr unsigned kDayTint = 0x2f4a63;
// At the dialog service's resting scale of 1.2 the panel spans the canvas's width.
constexpr Vec2 kPanelSize{590, 860};
constexpr Vec2 kDaySize{128, 190};
// Cards 128 wide at this step leave 10 units between them. The row of four spans 3 * 138 + 128 =
// 542 of the panel's 590, so 24 units stay free at each side.
constexpr float kDayGap = 138.0f;
constexpr float kFirstRow = 200.0f;
// The row centres lie 210 apart and a card is 190 high, which leaves 20 units between the rows.
constexpr float kSecondRow = -10.0f;
constexpr Vec2 kButtonSize{240, 76};

// A state object of a day: a small badge with a word, shown only in its state.
Node& AddState(Node& day, const std::string& name, Vec2 at, const std::string& colour,
               const std::string& word) {
  Node& state = AddNode(day, name, at, {112, 36});
  AddImage(state, "button_" + colour, Color::White(), false);
  Node& label = AddNode(state, name + "Label", {0, 0}, {112, 36});
  AddText(label, 20, Color::White(), word);
  // Each badge starts hidden. AddDay puts its three badges on the same spot, so showing one means
  // hiding the others.
  state.SetActive(false);
  return state;
}

// Builds one day's card and returns its component. The day's parts are children of the card, and
// the item keeps pointers to those that change with the day's state or reward.
DayItem& AddDay(Node& panel, DailyLoginManager& manager, int index) {
  const bool firstRow = index < 4;
  // Centres the row around x = 0. Four cards stand at -207, -69, 69 and 207, three at -138, 0 and
  // 138; index 5 is the second card of the lower row, so -138 + 1 * 138 = 0.
  const float rowStart = firstRow ? -1.5f * kDayGap : -kDayGap;
  const float x = rowStart + static_cast<float>(firstRow ? index : index - 4) * kDayGap;
  const std::string name = Field(kName, "DayItems" + std::to_string(index));
  Node& node = AddNode(panel, name, {x, firstRow ? kFirstRow : kSecondRow}, kDaySize);
  auto& item = node.Add<DayItem>();
  item.Index = index;
  item.manager = &manager;
  item.gridBG = &AddImage(node, "panel", Color::White(), true);
  item.gridBG->color = Color::White();
  Node& tint = AddNode(node, name + ".tint", {0, 0}, {kDaySize.x - 8, kDaySize.y - 8});
  AddImage(tint, "", Color::Hex(kDayTint), false);
  item.dayNum = &AddLabel(node, name + ".dayNum", {0, 72}, {120, 32}, 22, kTitleColour);
  Node& icon = AddNode(node, name + ".icon", {0, 18}, {64, 64});
  item.icon = &AddImage(icon, "", Color::White(), false);
  item.rewardDesc = &AddLabel(node, name + ".rewardDesc", {0, -36}, {124, 30}, 16, 0xffffff);
  item.defaultIcon = &AddState(node, name + ".defaultIcon", {0, -72}, "grey",
                               ApplicationLanguage::Text_daily_login_locked);
  item.unlockIcon = &AddState(node, name + ".unlockIcon", {0, -72}, "green",
                              ApplicationLanguage::Text_daily_login_claimable);
  item.claimIcon = &AddState(node, name + ".claimIcon", {0, -72}, "blue",
                             ApplicationLanguage::Text_daily_login_claimed);
  // A dark veil, larger than the 64-unit icon and added after it, so that it draws over the icon.
  item.claimTip = &AddNode(node, name + ".claimTip", {0, 18}, {90, 90});
  AddImage(*item.claimTip, "", Color::Hex(0x000000, 0.45f), false);
  item.claimTip->SetActive(false);
  // Here item is a reference, so the capture binds to the component on the node and stays valid
  // after this function returns, for as long as that component lives.
  node.Add<platform::Button>().onClick.AddListener([&item] { item.OnClick(); });
  return item;
}

}  // namespace

void DailyLoginBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  auto& manager = canvas.AddChild(kName).Add<DailyLoginManager>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "Transform_Hud", kPanelSize);
  Node& panel = *dialog.panel;
  manager.Transform_Hud = dialog.hud;
  manager.Transform_Panel = &panel;

  AddLabel(panel, Field(kName, "title"), {0, 370}, {400, 60}, 44, kTitleColour,
           ApplicationLanguage::Text_daily_login_title);
  // The two rows have room for seven days. Index 7 would be centred at 276 and reach 340, past the
  // panel's edge at 295, so more days need a new layout.
  for (int index = 0; index < DailyLoginManager::kDays; ++index) {
    manager.DayItems[index] = &AddDay(panel, manager, index);
  }

  // Both claim buttons hang on this node, so the manager can switch them as one, while DoubleBtn
  // reaches the double button alone.
  Node& buttons = AddNode(panel, Field(kName, "Buttons"), {0, -250}, {560, 100});
  manager.Buttons = &buttons;
  AddButton(buttons, Field(kName, "button_claim"), {-135, 0}, kButtonSize, "green",
            ApplicationLanguage::Text_daily_login_claim)
      .onClick.AddListener([&manager] { manager.OnClaim(false); });
  platform::Button& twice = AddButton(buttons, Field(kName, "DoubleBtn"), {135, 0}, kButtonSize,
                                      "orange", ApplicationLanguage::Text_daily_login_double);
  twice.onClick.AddListener([&manager] { manager.OnDoubleClaim(); });
  manager.DoubleBtn = &twice.node();

  widget_build::AddCloseButton(panel, Field(kName, "button_close"), kPanelSize)
      .onClick.AddListener([&manager] { manager.OnClickClose(); });
}
