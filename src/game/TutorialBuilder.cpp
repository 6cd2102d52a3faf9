// Layout of the tutorial's spotlight: four dim parts around the hole, the descriptions above
// it, and the hand over everything but the messages.
#include "game/TutorialBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/GuideMask.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialMask.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

constexpr const char* kName = "TutorialMask";
constexpr unsigned kDim = 0x000000;
constexpr float kDimAlpha = 0.6f;
// The descriptions stay clear of the HUD's top band and of the side menu they explain.
constexpr Vec2 kCarGridDescSize{560, 150};
constexpr Vec2 kSideDescSize{360, 110};
constexpr Vec2 kHandSize{90, 90};
constexpr Vec2 kHintSize{520, 70};
// Bytes the hint's label keeps for its longest text.
constexpr std::size_t kHintRoom = 128;

// A description panel; its text stands `textY` above the panel's centre.
Node& AddDescription(Node& panel, const std::string& name, Vec2 at, Vec2 size, float textY,
                     const std::string& text) {
  Node& desc = AddNode(panel, Field(kName, name), at, size);
  AddImage(desc, "panel", Color::Hex(widget_build::kDialogPanelTint, 0.95f), true);
  Node& label = AddNode(desc, Field(kName, name) + ".text", {0, textY}, {size.x - 30, 60});
  AddText(label, 26, Color::White(), text);
  desc.SetActive(false);
  return desc;
}

// Creates the nodes of the spotlight without laying them out: the four parts and the target area
// have zero size here and cover nothing until they are given a place and size around a target.
GuideMask& AddGuideMask(Node& hud) {
  Node& node = AddNode(hud, Field(kName, "_GuideMask"), {0, 0}, platform::Input::kReferenceSize);
  auto& mask = node.Add<GuideMask>();
  const char* parts[] = {"PartEdgeA", "PartEdgeB", "PartLeft", "PartRight"};
  // The bound is the size of the component's own array, so `parts` must hold at least that many
  // names, and the order of the names fixes which index gets which side.
  for (std::size_t i = 0; i < mask.parts.size(); ++i) {
    Node& part = AddNode(node, Field(kName, std::string("_GuideMask.") + parts[i]), {0, 0}, {0, 0});
    AddImage(part, "", Color::Hex(kDim, kDimAlpha), true);
    mask.parts[i] = &part;
  }
  // No pointer to this node is kept, and its name lacks the prefix its siblings have. Code that
  // needs it has to look it up by exactly this name, so do not rename it.
  AddNode(node, "TargetArea", {0, 0}, {0, 0});
  return mask;
}

}  // namespace

void TutorialBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  TutorialManager* tutorial = TutorialManager::Instance;
  if (tutorial) {
    Node& background =
        AddNode(canvas, "TutorialManager.TutorialBG", {0, 0}, platform::Input::kReferenceSize);
    AddImage(background, "", Color::Hex(kDim, 0.15f), false);
    background.SetActive(false);
    tutorial->TutorialBG = &background;
  }

  auto& mask = canvas.AddChild(kName).Add<TutorialMask>();
  Node& hud =
      AddNode(canvas, Field(kName, "Transform_Hud"), {0, 0}, platform::Input::kReferenceSize);
  mask.Transform_Hud = &hud;
  mask._GuideMask = &AddGuideMask(hud);
  mask.CarGridTransform = &AddNode(hud, Field(kName, "CarGridTransform"), {0, 0}, {0, 0});
  Node& panel = AddNode(hud, Field(kName, "Transform_Panel"), {0, 0}, {0, 0});
  mask.Transform_Panel = &panel;
  // Between the top band and the car grid it points out.
  Node& carGrid = AddDescription(panel, "CarGrid_Desc", {0, 50}, kCarGridDescSize, 25,
                                 ApplicationLanguage::Text_description_tutorial_earning);
  AddButton(carGrid, Field(kName, "ClickCarGrids"), {0, -35}, {200, 60}, "green",
            ApplicationLanguage::Text_label_ok)
      .onClick.AddListener([&mask] { mask.ClickCarGrids(); });
  mask.CarGrid_Desc = &carGrid;
  // Right of the side-menu button and of the menu, over the dimmed field.
  mask.SideMenuBtn_Desc =
      &AddDescription(panel, "SideMenuBtn_Desc", {100, 300}, kSideDescSize, 0,
                      ApplicationLanguage::Text_description_tutorial_side_menu_btn);
  mask.SideMenuPanel_Desc =
      &AddDescription(panel, "SideMenuPanel_Desc", {150, 80}, kSideDescSize, 0,
                      ApplicationLanguage::Text_description_tutorial_side_menu);
  if (const UIGameManager* game = UIGameManager::Instance) {
    mask.SideMenuBtn = game->MenuBtn;
    mask.SideMenuPanel = game->SideMenu;
  }
  hud.SetActive(false);

  if (tutorial) {
    // The hint under the hand, both over every window.
    Node& hint = AddNode(canvas, "TutorialManager._TextHint", {0, 0}, kHintSize);
    AddImage(hint, "panel", Color::Hex(widget_build::kDialogPanelTint, 0.92f), false);
    Node& hintText = AddNode(hint, "TutorialManager._TextHint.text", {0, 0}, kHintSize);
    tutorial->_TextHint = &AddText(hintText, 30, Color::Hex(0xfff3c4));
    tutorial->_TextHint->text.reserve(kHintRoom);
    tutorial->_TransformHint = &hint;
    hint.SetActive(false);
    Node& hand = AddNode(canvas, "TutorialManager._TransformHand", {0, 0}, kHandSize);
    AddImage(hand, "tutorial_hand", Color::White(), false);
    hand.SetActive(false);
    tutorial->_TransformHand = &hand;
  }
}
