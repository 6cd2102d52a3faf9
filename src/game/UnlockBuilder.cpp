// Layout of the new-car showcase. Its parts keep the authored local positions of the
// entrance, on a content node at half scale so that the whole window fits the canvas: the
// title, the two previous cars and the new one, its earning, three bars, the reward, the
// claim row and the video button.
#include "game/UnlockBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"
#include "ui/UIUnlockManager.h"
#include "ui/UnlockManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

// Builds the window that presents a newly unlocked car and connects it to its two components.
// UnlockManager sits on a canvas node and holds the dialog frame, while UIUnlockManager sits on
// the scaled content node and holds the parts inside; each gets a pointer to the other. The small
// helpers create the labels, cars and bar rows, and Build stores what they return in the view's
// fields. Many labels are left empty and the rows unplaced, to be filled and arranged through
// those fields.
constexpr const char* kName = "UnlockManager";
constexpr Vec2 kPanelSize{590, 1040};
// Applies to everything under the content node, so sizes and positions there are twice what is
// drawn: a 900 wide bar row takes 450 of the panel's 590.
constexpr float kContentScale = 0.5f;
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr unsigned kCoinColour = 0xffd54a;
constexpr unsigned kBarColour = 0x4cbf4c;
constexpr Vec2 kCarSize{300, 300};
constexpr Vec2 kBarRowSize{900, 80};

// Sets no text; the caller keeps the returned label and fills it.
platform::Text& AddLabel(Node& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
                         unsigned colour) {
  Node& node = AddNode(parent, Field(kName, name), at, size);
  return AddText(node, fontSize, Color::Hex(colour));
}

platform::Image& AddCar(Node& parent, const std::string& name, Vec2 at) {
  Node& node = AddNode(parent, Field(kName, name), at, kCarSize);
  return AddImage(node, "car_1", Color::White(), false);
}

// A bar row: its label on the left and the fill over a track.
Node& AddBarRow(Node& parent, int index, platform::Text*& label, platform::Image*& fill) {
  const std::string name = "ProcessBars" + std::to_string(index);
  // Starts at the parent's origin, as the reward and the claim row do, so they all lie on one
  // another until their positions are set.
  Node& row = AddNode(parent, Field(kName, name), {0, 0}, kBarRowSize);
  // The label spans -440 to -220 and the track -200 to 420, both within the row's half width of
  // 450. The pointer is written straight into the caller's variable.
  label = &AddLabel(row, name + ".label", {-330, 0}, {220, 70}, 44, 0xffffff);
  Node& track = AddNode(row, Field(kName, name + ".track"), {110, 0}, {620, 44});
  AddImage(track, "bar", Color::Hex(widget_build::kDialogPanelTint, 0.9f), false);
  // Smaller than the track by 8 each way, which leaves a rim of 4 around the fill.
  Node& bar = AddNode(row, Field(kName, name + ".fill"), {110, 0}, {612, 36});
  fill = &AddImage(bar, "bar", Color::Hex(kBarColour), false);
  fill->filled = true;
  fill->fillMethod = platform::FillMethod::Horizontal;
  // Starts empty, so only the track shows until an amount is set.
  fill->fillAmount = 0.0f;
  return row;
}

}  // namespace

void UnlockBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  auto& manager = canvas.AddChild(kName).Add<UnlockManager>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "Transform_Hud", kPanelSize);
  manager.Transform_Hud = dialog.hud;
  manager.Transform_Panel = dialog.panel;
  Node& content = AddNode(*dialog.panel, Field(kName, "content"), {0, 30}, {0, 0});
  // Example: the title block at 840 is drawn 420 above the content's origin, and with that node's
  // offset of 30 it lands 450 above the panel's centre, inside the half height of 520.
  content.SetLocalScale({kContentScale, kContentScale, 1.0f});
  auto& view = content.Add<UIUnlockManager>();
  // The link goes both ways, so keep these two lines together.
  view.manager = &manager;
  manager._UiUnlockManager = &view;

  Node& top = AddNode(content, Field(kName, "TopTransform"), {0, 840}, {1000, 200});
  view.TopTransform = &top;
  view._LabelUnlocked = &AddLabel(top, "_LabelUnlocked", {0, 60}, {900, 90}, 72, kTitleColour);
  view._NameItem = &AddLabel(top, "_NameItem", {-120, -50}, {600, 80}, 56, 0xffffff);
  view.label_level = &AddLabel(top, "label_level", {280, -50}, {300, 80}, 48, kTitleColour);

  Node& stage = AddNode(content, Field(kName, "stage"), {0, 540}, {0, 0});
  // The two previous cars stand mirrored about the middle. Their places come from the view's
  // constants, so a change there moves the start layout too.
  view.Merge1 = &AddCar(stage, "Merge1", {-UIUnlockManager::kMergeX, UIUnlockManager::kMergeY});
  view.Merge2 = &AddCar(stage, "Merge2", {UIUnlockManager::kMergeX, UIUnlockManager::kMergeY});
  // The order matters, as later children draw over earlier ones: the shine covers the two previous
  // cars but stays behind the new car, which is added after it.
  Node& particles = AddNode(stage, Field(kName, "FxParticleSystems"), {0, 0}, {460, 460});
  AddImage(particles, "fx_sunshine", Color::Hex(0xffffff, 0.8f), false);
  view.FxParticleSystems = &particles;
  view.image_icon = &AddCar(stage, "image_icon", {0, 0});

  Node& earning =
      AddNode(content, Field(kName, "label_earning_coin_Transform"), {0, 330}, {900, 80});
  view.label_earning_coin_Transform = &earning;
  view.label_earning_coin_value =
      &AddLabel(earning, "label_earning_coin_value", {0, 0}, {900, 80}, 48, kCoinColour);

  // The bars, the reward and the claim row share one parent, as their positions assume.
  Node& rows = AddNode(content, Field(kName, "rows"), {0, 120}, {0, 0});
  // The view's other two bar labels go into its fields, but the damage label is kept only here, so
  // its text is set once below. AddBarRow fills the pointer before it is used.
  platform::Text* damageLabel = nullptr;
  view.ProcessBars[0] = &AddBarRow(rows, 0, view._LabelEarning, view._ProcessBarEarning);
  view.ProcessBars[1] = &AddBarRow(rows, 1, view._LabelSpeed, view._ProcessBarSpeed);
  view.ProcessBars[2] = &AddBarRow(rows, 2, damageLabel, view._ProcessBarDamage);
  damageLabel->text = ApplicationLanguage::GetTextValue("Text_shop_bar_damage").value_or("");
  // Centred at 470, to the right of the track, which ends at 110 + 310 = 420.
  view.label_damage_value =
      &AddLabel(*view.ProcessBars[2], "label_damage_value", {470, 0}, {120, 70}, 40, 0xffffff);

  Node& reward = AddNode(rows, Field(kName, "RewardCoin"), {0, 0}, {700, 110});
  AddImage(AddNode(reward, Field(kName, "RewardCoin.icon"), {-160, 0}, {90, 90}), "coin",
           Color::White(), false);
  view.label_value_share =
      &AddLabel(reward, "label_value_share", {60, 0}, {400, 100}, 64, kCoinColour);
  view.RewardCoin = &reward;

  Node& claimRow = AddNode(rows, Field(kName, "ProcessBars3"), {0, 0}, {700, 120});
  // The fourth entry is the claim row and has no label, track or fill, so code that walks
  // ProcessBars may treat it as a row to place but not as a bar.
  view.ProcessBars[3] = &claimRow;
  platform::Button& claim = AddButton(claimRow, Field(kName, "ClaimButton"), {0, 0}, {420, 120},
                                      "green", ApplicationLanguage::Text_label_claim);
  // Claiming also closes the window; no separate close button is built.
  claim.onClick.AddListener([&view] { view.Close(); });
  widget_build::MarkAsClose(claim);
  manager.ClaimButton = &claim.node();

  // A child of the content, not of the rows, so moving the rows leaves it in place. Its text is
  // empty here and is set through label_share.
  platform::Button& video =
      AddButton(content, Field(kName, "ShareBtn"), {0, 0}, {620, 130}, "orange", "");
  video.onClick.AddListener([&view] { view.WatchAdsDoubleReward(); });
  view.ShareBtn = &video.node();
  // Finds the label by the name AddButton is expected to give it. If that name changes,
  // label_share becomes null, so code that uses it has to allow for that.
  Node* videoLabel = video.node().Find(Field(kName, "ShareBtn") + "Label");
  view.label_share = videoLabel ? videoLabel->Get<platform::Text>() : nullptr;
}
