// Layout of the login calendar: a dimmed screen, a panel with the days in two rows (four,
// then three), the claim and double buttons under them and a close button in the corner.
#include "game/DailyLoginBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/DailyLoginManager.h"
#include "ui/DayItem.h"
#include "ui/HudLayout.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;

constexpr const char* kName = "DailyLoginManager";
constexpr unsigned kPanelTint = 0x1d2b3a;
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr unsigned kDayTint = 0x2f4a63;
constexpr Vec2 kPanelSize{660, 860};
constexpr Vec2 kDaySize{140, 190};
constexpr float kDayGap = 155.0f;
constexpr float kFirstRow = 200.0f;
constexpr float kSecondRow = -10.0f;
constexpr Vec2 kButtonSize{240, 76};

std::string Field(const std::string& field) { return std::string(kName) + "." + field; }

platform::Text& AddLabel(Node& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
                         unsigned colour, std::string text = {}) {
  Node& node = AddNode(parent, name, at, size);
  return AddText(node, fontSize, Color::Hex(colour), std::move(text));
}

// A state object of a day: a small badge with a word, shown only in its state.
Node& AddState(Node& day, const std::string& name, Vec2 at, const std::string& colour,
               const std::string& word) {
  Node& state = AddNode(day, name, at, {120, 36});
  AddImage(state, "button_" + colour, Color::White(), false);
  Node& label = AddNode(state, name + "Label", {0, 0}, {120, 36});
  AddText(label, 20, Color::White(), word);
  state.SetActive(false);
  return state;
}

DayItem& AddDay(Node& panel, DailyLoginManager& manager, int index) {
  const bool firstRow = index < 4;
  const float rowStart = firstRow ? -1.5f * kDayGap : -kDayGap;
  const float x = rowStart + static_cast<float>(firstRow ? index : index - 4) * kDayGap;
  const std::string name = Field("DayItems" + std::to_string(index));
  Node& node = AddNode(panel, name, {x, firstRow ? kFirstRow : kSecondRow}, kDaySize);
  auto& item = node.Add<DayItem>();
  item.Index = index;
  item.manager = &manager;
  item.gridBG = &AddImage(node, "panel", Color::White(), true);
  item.gridBG->color = Color::White();
  Node& tint = AddNode(node, name + ".tint", {0, 0}, {kDaySize.x - 8, kDaySize.y - 8});
  AddImage(tint, "", Color::Hex(kDayTint), false);
  item.dayNum = &AddLabel(node, name + ".dayNum", {0, 72}, {130, 32}, 22, kTitleColour);
  Node& icon = AddNode(node, name + ".icon", {0, 18}, {64, 64});
  item.icon = &AddImage(icon, "", Color::White(), false);
  item.rewardDesc = &AddLabel(node, name + ".rewardDesc", {0, -36}, {136, 30}, 17, 0xffffff);
  item.defaultIcon = &AddState(node, name + ".defaultIcon", {0, -72}, "grey",
                               ApplicationLanguage::Text_daily_login_locked);
  item.unlockIcon = &AddState(node, name + ".unlockIcon", {0, -72}, "green",
                              ApplicationLanguage::Text_daily_login_claimable);
  item.claimIcon = &AddState(node, name + ".claimIcon", {0, -72}, "blue",
                             ApplicationLanguage::Text_daily_login_claimed);
  item.claimTip = &AddNode(node, name + ".claimTip", {0, 18}, {90, 90});
  AddImage(*item.claimTip, "", Color::Hex(0x000000, 0.45f), false);
  item.claimTip->SetActive(false);
  node.Add<platform::Button>().onClick.AddListener([&item] { item.OnClick(); });
  return item;
}

}  // namespace

void DailyLoginBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  auto& manager = canvas.AddChild(kName).Add<DailyLoginManager>();
  Node& hud = AddNode(canvas, Field("Transform_Hud"), {0, 0}, HudLayout::kCanvas);
  AddImage(hud, "", Color::Hex(0x000000, 0.55f), true);
  Node& panel = AddNode(hud, Field("Transform_Panel"), {0, 0}, kPanelSize);
  AddImage(panel, "panel", Color::Hex(kPanelTint, 0.97f), true);
  hud.SetActive(false);
  manager.Transform_Hud = &hud;
  manager.Transform_Panel = &panel;

  AddLabel(panel, Field("title"), {0, 370}, {600, 60}, 44, kTitleColour,
           ApplicationLanguage::Text_daily_login_title);
  for (int index = 0; index < DailyLoginManager::kDays; ++index) {
    manager.DayItems[index] = &AddDay(panel, manager, index);
  }

  Node& buttons = AddNode(panel, Field("Buttons"), {0, -250}, {600, 100});
  manager.Buttons = &buttons;
  AddButton(buttons, Field("button_claim"), {-140, 0}, kButtonSize, "green",
            ApplicationLanguage::Text_daily_login_claim)
      .onClick.AddListener([&manager] { manager.OnClaim(false); });
  platform::Button& twice = AddButton(buttons, Field("DoubleBtn"), {140, 0}, kButtonSize, "orange",
                                      ApplicationLanguage::Text_daily_login_double);
  twice.onClick.AddListener([&manager] { manager.OnDoubleClaim(); });
  manager.DoubleBtn = &twice.node();

  AddButton(panel, Field("button_close"), {270, 370}, {90, 64}, "red",
            ApplicationLanguage::Text_daily_login_close)
      .onClick.AddListener([&manager] { manager.OnClickClose(); });
}
