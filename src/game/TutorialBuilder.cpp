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
constexpr Vec2 kDescSize{560, 150};
constexpr Vec2 kHandSize{90, 90};
constexpr Vec2 kHintSize{520, 70};

Node& AddDescription(Node& panel, const std::string& name, Vec2 at, const std::string& text) {
  Node& desc = AddNode(panel, Field(kName, name), at, kDescSize);
  AddImage(desc, "panel", Color::Hex(widget_build::kDialogPanelTint, 0.95f), true);
  Node& label = AddNode(desc, Field(kName, name) + ".text", {0, 25}, {kDescSize.x - 30, 60});
  AddText(label, 28, Color::White(), text);
  desc.SetActive(false);
  return desc;
}

GuideMask& AddGuideMask(Node& hud) {
  Node& node = AddNode(hud, Field(kName, "_GuideMask"), {0, 0}, platform::Input::kReferenceSize);
  auto& mask = node.Add<GuideMask>();
  const char* parts[] = {"PartEdgeA", "PartEdgeB", "PartLeft", "PartRight"};
  for (std::size_t i = 0; i < mask.parts.size(); ++i) {
    Node& part = AddNode(node, Field(kName, std::string("_GuideMask.") + parts[i]), {0, 0}, {0, 0});
    AddImage(part, "", Color::Hex(kDim, kDimAlpha), true);
    mask.parts[i] = &part;
  }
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
  Node& carGrid = AddDescription(panel, "CarGrid_Desc", {0, 470},
                                 ApplicationLanguage::Text_description_tutorial_earning);
  AddButton(carGrid, Field(kName, "ClickCarGrids"), {0, -35}, {200, 60}, "green",
            ApplicationLanguage::Text_label_ok)
      .onClick.AddListener([&mask] { mask.ClickCarGrids(); });
  mask.CarGrid_Desc = &carGrid;
  mask.SideMenuBtn_Desc =
      &AddDescription(panel, "SideMenuBtn_Desc", {60, 300},
                      ApplicationLanguage::Text_description_tutorial_side_menu_btn);
  mask.SideMenuPanel_Desc =
      &AddDescription(panel, "SideMenuPanel_Desc", {80, 470},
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
    tutorial->_TransformHint = &hint;
    hint.SetActive(false);
    Node& hand = AddNode(canvas, "TutorialManager._TransformHand", {0, 0}, kHandSize);
    AddImage(hand, "tutorial_hand", Color::White(), false);
    hand.SetActive(false);
    tutorial->_TransformHand = &hand;
  }
}
