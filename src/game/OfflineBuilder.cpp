// Layout of the offline-earnings window: the title, "you earned" and the amount, the time
// line, the video and diamond options side by side and the plain collect button under them.
#include "game/OfflineBuilder.h"

#include <string>

#include "economy/OfflineManager.h"
#include "economy/UIOfflineManager.h"
#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

constexpr const char* kName = "OfflineManager";
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr unsigned kAmountColour = 0xffd54a;
constexpr Vec2 kPanelSize{560, 720};
// Each option stands in a group 250 wide centred at -130 or 130, so the groups cover -255 to -5
// and 5 to 255 and fit the 560 panel side by side.
constexpr Vec2 kOptionSize{240, 96};

// Every label's node name gets the window's prefix here, so callers pass the bare field name.
platform::Text& AddLabel(Node& parent, const std::string& field, Vec2 at, Vec2 size, float fontSize,
                         unsigned colour) {
  Node& node = AddNode(parent, Field(kName, field), at, size);
  return AddText(node, fontSize, Color::Hex(colour));
}

}  // namespace

// Manager and view point at each other. Both links and every widget are set while the view's node
// is still off, so the view finds them complete when it wakes on the last line.
void OfflineBuilder::Build(platform::Scene& scene, GameData& data) {
  Node& canvas = scene.canvas();
  Node& managerNode = canvas.AddChild(kName);
  auto& manager = managerNode.Add<OfflineManager>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "_TransformBonusHud", kPanelSize);
  Node& panel = *dialog.panel;
  manager._TransformBonusHud = dialog.hud;
  manager.Transform_Panel = &panel;
  // The manager keeps a pointer into the game data, so `data` must outlive the scene built here.
  manager._OfflineData = &data.OfflineData;

  // The view wakes when added: its labels are created first.
  Node& viewNode = AddNode(panel, Field(kName, "UIOfflineManager"), {0, 0}, kPanelSize);
  viewNode.SetActive(false);
  auto& view = viewNode.Add<UIOfflineManager>();
  view.manager = &manager;
  manager._UiOfflineManager = &view;
  view._LabelOfflineEarning =
      &AddLabel(viewNode, "_LabelOfflineEarning", {0, 300}, {480, 60}, 44, kTitleColour);
  view._LabelEarned = &AddLabel(viewNode, "_LabelEarned", {0, 210}, {480, 44}, 30, 0xffffff);
  view._TextRevenue = &AddLabel(viewNode, "_TextRevenue", {0, 140}, {480, 80}, 60, kAmountColour);
  view._DescriptionTimeGoAway =
      &AddLabel(viewNode, "_DescriptionTimeGoAway", {0, 70}, {500, 40}, 24, 0xd0d8e0);

  // The canvas group covers the whole video option, so the caption, the button and the amount can
  // be faded or blocked as one.
  Node& video = AddNode(viewNode, Field(kName, "_GroupWatchAds"), {-130, -60}, {250, 220});
  view._GroupWatchAds = &video.Add<platform::CanvasGroup>();
  view._DescriptionGetRevenueFromAds =
      &AddLabel(video, "_DescriptionGetRevenueFromAds", {0, 70}, {240, 40}, 26, kAmountColour);
  // The multiplier is only a caption: nothing here passes it on, so changing this text does not
  // change what is paid. The same goes for the "x3" of the diamond option.
  view._WatchAds =
      &AddButton(video, Field(kName, "_WatchAds"), {0, -20}, kOptionSize, "orange", "x7");
  view._WatchAds->onClick.AddListener([&view] { view.WatchAdsForX2(); });
  view._TextRevenueWatchAds =
      &widget_build::AddAmount(video, "_TextRevenueWatchAds", {0, -90}, 150, 24, 0xffffff, "coin");

  Node& diamonds = AddNode(viewNode, Field(kName, "GroupDiamonds"), {130, -60}, {250, 220});
  view._DescriptionGetRevenueFromDiamonds =
      &AddLabel(diamonds, "_DescriptionGetRevenueFromDiamonds", {0, 70}, {240, 40}, 24, 0xffffff);
  platform::Button& buy =
      AddButton(diamonds, Field(kName, "InteractUseDiamonds"), {0, -20}, kOptionSize, "blue", "x3");
  buy.onClick.AddListener([&view] { view.InteractUseDiamonds(); });
  // The price in diamonds, right of the button's "x3".
  view._LabelDiamondLost = &widget_build::AddAmount(diamonds, "_LabelDiamondLost", {78, -20}, 64,
                                                    24, kAmountColour, "diamond");
  // Mirrors the amount under the video button, so the player can compare both results at the same
  // height.
  view._TextRevenueBuyDiamond = &widget_build::AddAmount(diamonds, "_TextRevenueBuyDiamond",
                                                         {0, -90}, 150, 24, 0xffffff, "coin");

  // The plain collect button is also the window's close button. MarkAsClose hands the button back,
  // which lets the listener be chained on; PlayBot uses this button as its free answer.
  widget_build::MarkAsClose(AddButton(viewNode, Field(kName, "clickClose"), {0, -260}, {280, 80},
                                      "green", ApplicationLanguage::Text_label_claim))
      .onClick.AddListener([&view] { view.clickClose(); });
  viewNode.SetActive(true);
}
