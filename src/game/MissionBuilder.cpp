// The mission manager and its panel.
#include "game/MissionBuilder.h"

#include <string>

#include "core/GameData.h"
#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/HudLayout.h"
#include "ui/MissionManager.h"
#include "ui/UIMissionManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;

// The dialog service shows panels at 1.2 times their size: 580 points keep it on the canvas.
constexpr Vec2 kPanelSize{580.0f, 860.0f};
constexpr Vec2 kRowSize{550.0f, 130.0f};
// Rows 130 high at a pitch of 140 leave a gap of 10.
constexpr float kRowGap = 140.0f;
// The rows go down from here: 260, 120, -20, -160, -300. The fifth ends at -365, inside the
// panel's lower edge of -430; a sixth would be centred at -440 and fall outside, so a longer daily
// list needs a new layout.
constexpr float kFirstRowY = 260.0f;
constexpr Vec2 kBarSize{260.0f, 22.0f};
constexpr int kRewardBadges = 2;
constexpr unsigned kPanelTint = 0x1d2b3a;
constexpr unsigned kRowTint = 0x2c4157;

// Runs before BuildPanel, so the manager is awake by the time the panel's view wakes.
void BuildManager(platform::Scene& scene, const GameTables& data) {
  // The records go in before the manager wakes: it loads the save against them at once.
  Node& node = scene.world().AddChild("MissionManager");
  // A component added to an inactive node does not wake until the node is switched on, which
  // leaves room to fill in the three tables.
  node.SetActive(false);
  auto& missions = node.Add<MissionManager>();
  missions.DailyQuest = data.Missions.DailyQuest;
  missions.MissionData = data.Missions.MissionData;
  missions.MissionIcon = data.Missions.MissionIcon;
  node.SetActive(true);
}

// Builds one mission's row and returns its component for the view's list. The key goes into every
// node name, so it must differ from row to row; PlayBot builds the claim button's name from the
// same mission id.
MissionItems& BuildRow(Node& list, const std::string& key, float y) {
  const std::string name = "MissionItems." + key;
  Node& root = AddNode(list, name, {0, y}, kRowSize);
  AddImage(root, "panel", Color::Hex(kRowTint), false);
  auto& row = root.Add<MissionItems>();
  Node& icon = AddNode(root, name + ".icon", {-225, 0}, {80, 80});
  row.icon = &AddImage(icon, "", Color::White(), false);
  Node& description = AddNode(root, name + ".text_description", {-60, 35}, {300, 40});
  row.text_description = &AddText(description, 26, Color::White());
  Node& bar = AddNode(root, name + ".image_bar", {-60, -15}, kBarSize);
  AddImage(bar, "button_grey", Color::White(), false);
  // The fill starts at the full size of the bar. The row keeps its node, not its image, so that
  // the progress can be shown by changing the node. The progress text is added later and stays
  // readable over the fill.
  Node& fill = AddNode(bar, name + ".image_fill", {0, 0}, kBarSize);
  AddImage(fill, "button_yellow", Color::White(), false);
  row.image_fill = &fill;
  Node& progress = AddNode(bar, name + ".text_progress", {0, 0}, kBarSize);
  row.text_progress = &AddText(progress, 18, Color::White());
  for (int i = 0; i < kRewardBadges; ++i) {
    const std::string badge = name + ".MissionReward" + std::to_string(i);
    // A badge is a small record of pointers to nodes and widgets that the tree owns, so pushing a
    // copy into the row is enough.
    MissionReward reward;
    // The badges are 100 wide and centred at -150 and -40, which leaves 10 between them.
    reward.root = &AddNode(root, badge, {-150.0f + 110.0f * i, -48}, {100, 30});
    reward.icon = &AddImage(AddNode(*reward.root, badge + ".icon", {-30, 0}, {28, 28}), "",
                            Color::White(), false);
    reward.text_value = &AddText(AddNode(*reward.root, badge + ".text_value", {15, 0}, {70, 30}),
                                 20, Color::White());
    // The mask is added last, so it darkens the icon and the value together.
    Node& mask = AddNode(*reward.root, badge + ".mask", {0, 0}, {100, 30});
    reward.mask = &AddImage(mask, "", Color::Hex(0x000000, 0.45f), false);
    row.rewards.push_back(reward);
  }
  platform::Button& claim = AddButton(root, name + ".button_claim", {195, 0}, {140, 64}, "grey",
                                      ApplicationLanguage::Text_label_claim);
  // The row keeps the claim button's own image, so the look of the button can change with the
  // mission's state without a second widget.
  row.toggle = claim.node().Get<platform::Image>();
  claim.onClick.AddListener([&row] { row.OnTouchReceiveReward(); });
  return row;
}

// Builds the window hidden, with the view on a separate node in the world. The view holds pointers
// into the window, so the two must live equally long.
void BuildPanel(platform::Scene& scene, const GameTables& data) {
  Node& hud = AddNode(scene.canvas(), "UIMissionManager._TransformHud", {0, 0}, HudLayout::kCanvas);
  AddImage(hud, "", Color::Hex(0x000000, 0.55f), true);
  Node& panel = AddNode(hud, "UIMissionManager.Transform_Panel", {0, 0}, kPanelSize);
  AddImage(panel, "panel", Color::Hex(kPanelTint, 0.97f), true);
  hud.SetActive(false);
  // Outside the closed window, so that it wakes (once its rows are in) and counts meanwhile.
  Node& holder = scene.world().AddChild("UIMissionManager");
  holder.SetActive(false);
  auto& view = holder.Add<UIMissionManager>();
  view._TransformHud = &hud;
  view.Transform_Panel = &panel;

  Node& title = AddNode(panel, "UIMissionManager.text_title", {0, 380}, {500, 60});
  // This text is looked up by key and may be missing; the title is then left blank.
  AddText(title, 40, Color::Hex(0xfff3c4),
          ApplicationLanguage::GetTextValue("Text_hud_mission").value_or(""));
  Node& list = AddNode(panel, "UIMissionManager.daily_list", {0, 0}, kPanelSize);
  // One row per daily quest in table order, so the view's row i belongs to quest i.
  for (std::size_t i = 0; i < data.Missions.DailyQuest.size(); ++i) {
    const std::string key(MissionEnums::GetKey(data.Missions.DailyQuest[i]._MissionId));
    view.rows.push_back(&BuildRow(list, key, kFirstRowY - kRowGap * static_cast<float>(i)));
  }
  // This text and the timer stand where the second and third rows are: row two covers 55 to 185
  // and row three -85 to 45. They can only be read while the rows are hidden.
  Node& outOfQuest = AddNode(panel, "UIMissionManager.text_out_of_quest", {0, 60}, {560, 60});
  AddText(outOfQuest, 30, Color::White(), ApplicationLanguage::Text_daily_quest_will_back);
  view.text_out_of_quest = &outOfQuest;
  Node& time = AddNode(panel, "UIMissionManager.text_time", {0, -10}, {300, 60});
  view.text_time = &AddText(time, 36, Color::Hex(0xfff3c4));
  platform::Button& close =
      widget_build::AddCloseButton(panel, "UIMissionManager.button_close", kPanelSize);
  close.onClick.AddListener([&view] { view.Close(); });
  holder.SetActive(true);
}

}  // namespace

void MissionBuilder::Build(platform::Scene& scene, const GameTables& data) {
  BuildManager(scene, data);
  BuildPanel(scene, data);
}
