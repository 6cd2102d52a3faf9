// The leaderboard, the mail panel and the HUD's badges, with placeholder looks like the HUD's.
#include "game/SmallPanelsBuilder.h"

#include <string>
#include <vector>

#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/LeaderboardItem.h"
#include "ui/LeaderboardManager.h"
#include "ui/RedDotItem.h"
#include "ui/UIEmail.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using RedDot::RedDotType;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;

// Builds the leaderboard and mail dialogs and hangs the red-dot badges on the HUD's buttons. For
// both dialogs a manager component goes on a node of its own under the scene's world, while the
// widgets go under the canvas; the builder then stores the widgets in the manager's fields and
// connects the buttons to its methods. The badges come last and need a UIGameManager that already
// exists. AddRedDot serves both the mail buttons and the HUD.
constexpr unsigned kRowTint = 0x2c4157;
constexpr unsigned kPlayerTint = 0x3d6b45;
constexpr Vec2 kBadgeSize{26, 26};
constexpr Vec2 kBoardSize{560, 640};
constexpr Vec2 kMailSize{560, 560};

// A key without a text gives an empty label instead of an error.
std::string Text(const char* key) { return ApplicationLanguage::GetTextValue(key).value_or(""); }

void AddTitle(Node& panel, const std::string& name, float y, const char* key) {
  Node& title = AddNode(panel, name, {0, y}, {500, 60});
  AddText(title, 40, Color::White(), Text(key));
}

enum class Corner { TopRight, TopLeft };

// A badge in a top corner of `button` (or the given one), lit by any of `types`.
void AddRedDot(Node& button, const std::string& name, std::vector<RedDotType> types,
               Node* badge = nullptr, Corner at = Corner::TopRight) {
  // A badge that is passed in keeps its own place and look. A new one is placed from the button's
  // centre by shares of its size: on a 460 x 100 button the right corner is 184 across and 42 up.
  if (!badge) {
    const float side = at == Corner::TopRight ? 0.4f : -0.4f;
    const Vec2 corner{button.size().x * side, button.size().y * 0.42f};
    badge = &AddNode(button, name, corner, kBadgeSize);
    AddImage(*badge, "button_red", Color::White(), false);
  }
  // The item sits on the button and only points at the badge, so the badge's node can be switched
  // off without switching off the item.
  auto& item = button.Add<RedDot::RedDotItem>();
  item.Go_RedDot = badge;
  item.redDotTypes = std::move(types);
}

void BuildLeaderboard(platform::Scene& scene) {
  auto& manager = scene.world().AddChild("LeaderboardManager").Add<LeaderboardManager>();
  const widget_build::DialogNodes frame =
      widget_build::AddDialog(scene.canvas(), "LeaderboardManager", "_TransformHub", kBoardSize);
  manager._TransformHub = frame.hud;
  manager.Transform_Panel = frame.panel;
  Node& panel = *frame.panel;
  AddTitle(panel, "LeaderboardManager.title", 270, "Text_leaderboard_title");

  // Made without a text, unlike the title; the manager holds the label, and the text has to be set
  // through it.
  Node& empty = AddNode(panel, "LeaderboardManager.EmptyText", {0, 150}, {500, 60});
  manager.EmptyText = &AddText(empty, 32, Color::Hex(0xb8c7d6));

  // The local player's row.
  Node& row = AddNode(panel, "LeaderboardItem.player", {0, 30}, {500, 110});
  auto& item = row.Add<LeaderboardItem>();
  // Both backgrounds cover the whole row at the same spot, and nothing here picks one. They are
  // added before the labels so that these draw on top.
  Node& other = AddNode(row, "LeaderboardItem.BG_Other", {0, 0}, {500, 110});
  AddImage(other, "panel", Color::Hex(kRowTint), false);
  Node& own = AddNode(row, "LeaderboardItem.BG_Player", {0, 0}, {500, 110});
  AddImage(own, "panel", Color::Hex(kPlayerTint), false);
  item.BG_Other = &other;
  item.BG_Player = &own;
  Node& rank = AddNode(row, "LeaderboardItem.RankText", {-200, 0}, {70, 60});
  item.RankText = &AddText(rank, 36, Color::Hex(0xffd54a));
  Node& icon = AddNode(row, "LeaderboardItem.Player_Icon", {-120, 0}, {70, 70});
  item.Player_Icon = &AddImage(icon, "avatar_default", Color::White(), false);
  Node& name = AddNode(row, "LeaderboardItem.Player_Name", {20, 20}, {200, 44});
  item.Player_Name = &AddText(name, 28, Color::White());
  Node& level = AddNode(row, "LeaderboardItem.Player_Level", {20, -25}, {200, 40});
  item.Player_Level = &AddText(level, 24, Color::Hex(0xb8c7d6));
  // Shares its spot at x 185 with the PVP button below. Both are left active here, so whatever
  // fills the row has to choose between them.
  Node& you = AddNode(row, "LeaderboardItem.PlayerText", {185, 0}, {90, 44});
  AddText(you, 26, Color::Hex(0x9dff7a), Text("Text_leaderboard_you"));
  item.PlayerText = &you;
  platform::Button& pvp =
      AddButton(row, "LeaderboardItem.PVPBtn", {185, 0}, {90, 60}, "orange", "PK");
  // Holds a reference to the item, which lives on the row above this button in the same tree.
  pvp.onClick.AddListener([&item] { item.OnClickPVP(); });
  item.PVPBtn = &pvp.node();
  manager.PlayerItem = &item;

  platform::Button& close =
      widget_build::AddCloseButton(panel, "LeaderboardManager.button_close", kBoardSize);
  // The manager lives under the world and the button under the canvas, so the manager must stay
  // alive for as long as the button can be clicked.
  close.onClick.AddListener([&manager] { manager.OnClickClose(); });
}

void BuildEmail(platform::Scene& scene) {
  auto& email = scene.world().AddChild("UIEmail").Add<UIEmail>();
  const widget_build::DialogNodes frame =
      widget_build::AddDialog(scene.canvas(), "UIEmail", "_TransformHub", kMailSize);
  email._TransformHub = frame.hud;
  email.Transform_Panel = frame.panel;
  Node& panel = *frame.panel;
  AddTitle(panel, "UIEmail.title", 230, "Text_email_title");
  platform::Button& mission = AddButton(panel, "UIEmail.Button_EmailMission", {0, 100}, {460, 100},
                                        "blue", Text("Text_email_mission"));
  mission.onClick.AddListener([&email] { email.OnClickMission(); });
  // One type for each mail button, so the badge tells which of the two has something waiting.
  AddRedDot(mission.node(), "UIEmail.Button_EmailMission.red_dot", {RedDotType::Mission});
  email.Button_EmailMission = &mission;
  platform::Button& spin = AddButton(panel, "UIEmail.Button_EmailSpin", {0, -30}, {460, 100},
                                     "yellow", Text("Text_email_spin"));
  spin.onClick.AddListener([&email] { email.OnClickSpin(); });
  AddRedDot(spin.node(), "UIEmail.Button_EmailSpin.red_dot", {RedDotType::Spin});
  email.Button_EmailSpin = &spin;
  Node& empty = AddNode(panel, "UIEmail.EmptyText", {0, 40}, {460, 60});
  AddText(empty, 32, Color::Hex(0xb8c7d6), Text("Text_email_empty"));
  // Starts hidden because it overlaps both buttons: it spans 10 to 70 in height, the mission
  // button 50 to 150 and the spin button -80 to 20. Show it only when they are hidden.
  empty.SetActive(false);
  email.EmptyText = &empty;
  platform::Button& close = widget_build::AddCloseButton(panel, "UIEmail.button_close", kMailSize);
  close.onClick.AddListener([&email] { email.OnClickClose(); });
}

// The HUD's badges: the missions, the lucky wheel, the mail entry and the side-menu button
// that hides it.
void BuildHudRedDots(UIGameManager& hud) {
  // The tests below let a HUD that lacks one of these buttons still get its other badges.
  Node& root = hud.node();
  // The mission button's right corner holds its new-mission badge.
  if (hud.button_mission) {
    AddRedDot(*hud.button_mission, "red_dot_mission", {RedDotType::Mission}, nullptr,
              Corner::TopLeft);
  }
  if (hud.gameobject_icon_lucky_wheel) {
    AddRedDot(*hud.gameobject_icon_lucky_wheel, "red_dot_spin", {RedDotType::Spin});
  }
  // Looked up by node name, not through a field, so renaming that node would drop the badge
  // without an error.
  if (Node* email = root.Find("button_email")) {
    // Either type lights it, the same two that the mail panel's own buttons show apart, so this
    // entry hints at both.
    AddRedDot(*email, "red_dot_email", {RedDotType::Mission, RedDotType::Spin});
  }
  if (hud.MenuBtn) {
    // Uses the HUD's own badge node when there is one. If TipsRedPoint is null, AddRedDot makes a
    // new badge of that name in the right corner.
    AddRedDot(*hud.MenuBtn, "TipsRedPoint", {RedDotType::Mission, RedDotType::Spin},
              hud.TipsRedPoint);
  }
}

}  // namespace

void SmallPanelsBuilder::Build(platform::Scene& scene) {
  BuildLeaderboard(scene);
  BuildEmail(scene);
  // Without a HUD the two panels are still built. A HUD created after this call gets no badges
  // from it.
  if (UIGameManager* hud = UIGameManager::Instance) BuildHudRedDots(*hud);
}
