// The auto-merge window and HUD button, with placeholder looks like the HUD's.
#include "game/AutomBuilder.h"

#include <string>

#include "board/AutomManager.h"
#include "economy/BuffAnimationEffect.h"
#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/HudLayout.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;

// Builds the AutomManager node, its window and reward flight on the canvas, and its button on the
// HUD, and stores in the manager's fields the widgets it works with. The window is always built,
// the HUD button only when a UIGameManager exists. The window's buttons call the manager through a
// captured reference, so it must live as long as they do, while the HUD button looks up the
// UIGameManager at each press.
constexpr const char* kPrefix = "AutomManager";
constexpr Vec2 kPanelSize{560, 640};
constexpr unsigned kTrackTint = 0x0f1822;
constexpr unsigned kTimeColour = 0xffd54a;
constexpr unsigned kDiamondColour = 0x7fd8ff;
// The HUD button: in the right margin beside the board, over the sliding side buttons (the
// sixth row of the margins, counted from the shop buttons).
constexpr Vec2 kHudButtonAt{318.0f,
                            HudLayout::AboveBottom(HudLayout::kBottomBand + 235.0f) + 5 * 115.0f};
constexpr Vec2 kHudButtonSize{78, 100};
// Where the reward flight's icon rests.
constexpr platform::Vec3 kFlightRest{-810.0f, -207.92f, 0.0f};

// A key with no text gives an empty string, so its label is built blank.
std::string Text(const char* key) { return ApplicationLanguage::GetTextValue(key).value_or(""); }

// Puts the window's prefix before a node's name: "title" becomes "AutomManager.title".
std::string Name(const std::string& field) { return std::string(kPrefix) + "." + field; }

void BuildWindow(Node& canvas, AutomManager& autom) {
  const widget_build::DialogNodes frame =
      widget_build::AddDialog(canvas, kPrefix, "transform_hub", kPanelSize);
  Node& panel = *frame.panel;
  autom.transform_hub = frame.hud;
  autom.Transform_Panel = frame.panel;

  Node& title = AddNode(panel, Name("title"), {0, 270}, {500, 60});
  AddText(title, 40, Color::White(), Text("Text_autom_title"));
  Node& about = AddNode(panel, Name("description"), {0, 190}, {500, 50});
  AddText(about, 26, Color::Hex(kTimeColour), Text("Text_autom_description"));

  Node& track = AddNode(panel, Name("time_track"), {0, 100}, {460, 44});
  AddImage(track, "bar", Color::Hex(kTrackTint), false);
  // The bar is 8 points smaller than its track both ways, which leaves a rim of 4 points around
  // it.
  Node& bar = AddNode(track, Name("TimeProgress"), {0, 0}, {452, 36});
  auto& fill = AddImage(bar, "bar", Color::Hex(0x9b6cff), false);
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Horizontal;
  autom.TimeProgress = &fill;
  Node& time = AddNode(track, Name("TimeText"), {0, 0}, {460, 44});
  autom.TimeText = &AddText(time, 30, Color::White());

  Node& note = AddNode(panel, Name("FreePanel"), {0, 30}, {460, 40});
  AddText(note, 24, Color::Hex(0xb8c7d6), Text("Text_autom_free_note"));
  // Starts hidden; the manager reaches it through FreePanel.
  note.SetActive(false);
  autom.FreePanel = &note;

  // The free button and the video button share their place: one of them shows.
  platform::Button& free = AddButton(panel, Name("FreeBtn"), {-130, -110}, {220, 100}, "green",
                                     ApplicationLanguage::Text_label_free);
  free.onClick.AddListener([&autom] { autom.onclose(); });
  autom.FreeBtn = &free;
  platform::Button& video =
      AddButton(panel, Name("_AdBtn"), {-130, -110}, {220, 100}, "green", Text("Text_autom_video"));
  video.onClick.AddListener([&autom] { autom.onShowadBtn(); });
  autom._AdBtn = &video;

  // Put together by hand because its face holds an icon and a separate price text where AddButton
  // takes one label. The icon covers x from -85 to -35 and the price from -35 to 85, so they meet
  // without overlapping inside the 220-wide button.
  platform::Node& buyNode = AddNode(panel, Name("BuyBtn"), {130, -110}, {220, 100});
  AddImage(buyNode, "button_blue", Color::White(), true);
  auto& buy = buyNode.Add<platform::Button>();
  Node& diamond = AddNode(buyNode, Name("icon_diamonds"), {-60, 0}, {50, 50});
  AddImage(diamond, "diamond", Color::Hex(kDiamondColour), false);
  Node& price = AddNode(buyNode, Name("DiamondText"), {25, 0}, {120, 80});
  autom.DiamondText = &AddText(price, 34, Color::White());
  buy.onClick.AddListener([&autom] { autom.onBuyAutomBtn(); });
  autom.BuyBtn = &buy;

  platform::Button& close = widget_build::AddCloseButton(panel, Name("button_close"), kPanelSize);
  close.onClick.AddListener([&autom] { autom.onclose(); });

  Node& flight = AddNode(canvas, Name("aninationtTransform"), {0, 0}, {0, 0});
  Node& icon = AddNode(flight, Name("aninationtobj"), {0, 0}, {90, 90});
  // The icon is placed at the same constant that the effect receives as `rest` below; change them
  // together, or the flight's resting place and the icon's first position differ.
  icon.SetLocalPosition(kFlightRest);
  auto& animation = flight.Add<BuffAnimationEffect>();
  animation.aninationtTransform = &flight;
  animation.aninationtobj = &icon;
  animation.icon = &AddImage(icon, "fx_star", Color::Hex(0x9b6cff), false);
  animation.rest = kFlightRest;
  flight.SetActive(false);
  // The manager's field holds the effect component, while the effect's own field of the same name
  // holds the node that carries it.
  autom.aninationtTransform = &animation;
}

void BuildHudButton(Node& hudRoot, AutomManager& autom) {
  // Laid out as the HUD's margin entries: the label in the upper half, the time under it.
  Node& node = AddNode(hudRoot, "AutomBtn", kHudButtonAt, kHudButtonSize);
  AddImage(node, "button_purple", Color::White(), true);
  // Opening goes through the HUD and not straight to the manager; with no UIGameManager at the
  // time of the press, nothing happens.
  node.Add<platform::Button>().onClick.AddListener([] {
    if (UIGameManager* hud = UIGameManager::Instance) hud->OpenAutom();
  });
  Node& label = AddNode(node, "AutomBtn_label", {0, 14}, {kHudButtonSize.x, 50});
  AddText(label, 18, Color::White(), Text("Text_hud_autom"));
  autom.AutomBtn = &node;
  // The radial fill of the time left, over the button's face.
  Node& fillNode = AddNode(node, "AutomImage", {0, 0}, kHudButtonSize);
  // At 0.45 alpha the button's face stays visible through the fill, which starts hidden.
  auto& fill = AddImage(fillNode, "panel", Color::Hex(0x9b6cff, 0.45f), false);
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Radial360;
  fillNode.SetActive(false);
  autom.AutomImage = &fill;
  // Where the time shows once it is unlocked.
  Node& lock = AddNode(node, "AutomLock", {0, -kHudButtonSize.y * 0.5f + 22.0f}, {30, 30});
  AddImage(lock, "button_grey", Color::White(), false);
  autom.AutomLock = &lock;
  // Inside the button's lower edge, so that it reaches no neighbour.
  Node& time = AddNode(node, "AutomTimeText", {0, -kHudButtonSize.y * 0.5f + 18.0f}, {78, 28});
  autom.AutomTimeText = &AddText(time, 22, Color::Hex(kTimeColour));
  time.SetActive(false);
}

}  // namespace

void AutomBuilder::Build(platform::Scene& scene) {
  Node& node = scene.world().AddChild("AutomManager");
  // The node stays inactive while the manager is added and its fields are filled, and is switched
  // on last, so the manager does not become active with its window still unset.
  node.SetActive(false);
  auto& autom = node.Add<AutomManager>();
  BuildWindow(scene.canvas(), autom);
  // Without a HUD this step is skipped, and AutomBtn, AutomImage, AutomLock and AutomTimeText are
  // not set here.
  if (UIGameManager* hud = UIGameManager::Instance) BuildHudButton(hud->node(), autom);
  node.SetActive(true);
}
