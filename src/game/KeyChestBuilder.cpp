// Layout of the key chest: the title and the grand prize on top, the three keys under them,
// nine chests in a 3 x 3 grid, the add-key and close buttons at the bottom, and the reward
// display, which covers the panel until tapped.
#include "game/KeyChestBuilder.h"

#include <string>

#include "economy/GiftRewardManager.h"
#include "economy/OptimalItem.h"
#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

constexpr const char* kName = "GiftRewardManager";
constexpr int kColumns = 3;
constexpr int kChests = 9;
constexpr Vec2 kPanelSize{580, 900};
constexpr unsigned kKeyOff = 0x4a5563;
constexpr Vec2 kChestSize{160, 160};
// Centre-to-centre distance in both directions. With 160-wide chests it leaves 15 between
// neighbours, and three columns span 2 * 175 + 160 = 510 of the panel's 580.
constexpr float kChestGap = 175.0f;
// Centre of the upper row. The rows fall at 170, -5 and -180, so the grid ends at -260, clear of
// the add-key button, whose upper edge is at -322.
constexpr float kGridTop = 170.0f;

// Adds one chest and hands back its component, which lives on the new node. The index fills the
// grid row by row: 4 gives column 1, row 1 and lands at (0, -5), 8 lands at (175, -180). The index
// is also part of the node's name, by which PlayBot finds the chest it wants to press.
OptimalItem& AddChest(Node& grid, GiftRewardManager& manager, int index) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  const float x = static_cast<float>(column - 1) * kChestGap;
  const float y = kGridTop - static_cast<float>(row) * kChestGap;
  const std::string name = Field(kName, "OptimalItem" + std::to_string(index));
  Node& node = AddNode(grid, name, {x, y}, kChestSize);
  AddImage(node, "panel", Color::Hex(0x2f4a63), true);
  auto& item = node.Add<OptimalItem>();
  item.optimalReward = &manager;
  item.index = index;
  item.Box = &AddNode(node, name + ".Box", {0, 0}, {120, 120});
  AddImage(*item.Box, "box_gift", Color::White(), false);
  item.Grid = &AddNode(node, name + ".Grid", {0, 0}, kChestSize);
  Node& icon = AddNode(*item.Grid, name + ".itemIcon", {0, 20}, {80, 80});
  item.itemIcon = &AddImage(icon, "", Color::White(), false);
  Node& desc = AddNode(*item.Grid, name + ".descText", {0, -50}, {150, 32});
  item.descText = &AddText(desc, 20, Color::White());
  // Box and Grid share the same spot, so the reward side starts hidden and only the closed box
  // shows.
  item.Grid->SetActive(false);
  // The capture refers to the component itself, not to a local of this function, so it still holds
  // after the return as long as the node lives.
  node.Add<platform::Button>().onClick.AddListener([&item] { item.OnClick(); });
  return item;
}

}  // namespace

void KeyChestBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  // The manager gets its own child of the canvas, outside the dialog's hud, so switching the hud
  // off does not switch the manager off.
  auto& manager = canvas.AddChild(kName).Add<GiftRewardManager>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "Transform_Hud", kPanelSize);
  Node& panel = *dialog.panel;
  manager.Transform_Hud = dialog.hud;
  manager.Transform_Panel = &panel;

  Node& chest = AddNode(panel, Field(kName, "Git_Hud"), {0, 0}, kPanelSize);
  manager.Git_Hud = &chest;
  Node& title = AddNode(chest, Field(kName, "title"), {-60, 400}, {360, 56});
  AddText(title, 40, Color::Hex(0xfff3c4), ApplicationLanguage::Text_key_chest_title);
  // The grand prize beside the title, clear of the close button in the corner.
  Node& prize = AddNode(chest, Field(kName, "Optimal"), {110, 400}, {90, 90});
  manager.Optimal = &AddImage(prize, "", Color::White(), false);
  // The offset i - 1 puts the keys at -70, 0 and 70. It centres the row for three slots only, so
  // another slot count needs another offset.
  for (int i = 0; i < GiftRewardManager::kKeySlots; ++i) {
    Node& key = AddNode(chest, Field(kName, "keyToggles" + std::to_string(i)),
                        {static_cast<float>(i - 1) * 70.0f, 310}, {56, 56});
    // Lit while the player holds the key, dimmed once it is spent.
    auto& image = AddImage(key, "key", Color::Hex(kKeyOff, 0.5f), false);
    // The toggle is a lamp, not a control: taps are off, and the listener recolours the image when
    // the value changes. The image therefore has to start in the colour of the off state.
    auto& toggle = key.Add<platform::Toggle>();
    toggle.interactable = false;
    toggle.onValueChanged.AddListener(
        [&image](bool on) { image.color = on ? Color::White() : Color::Hex(kKeyOff, 0.5f); });
    manager.keyToggles[static_cast<std::size_t>(i)] = &toggle;
  }
  // The chests are pushed in index order, so an item's place in the list equals its index.
  for (int i = 0; i < kChests; ++i) manager.optimalItems.push_back(&AddChest(chest, manager, i));
  platform::Button& addKey = AddButton(chest, Field(kName, "button_add_key"), {0, -360}, {280, 76},
                                       "orange", ApplicationLanguage::Text_key_chest_add_key);
  addKey.onClick.AddListener([&manager] { manager.OnClickAddKey(); });
  manager.button_add_key = &addKey.node();
  widget_build::AddCloseButton(chest, Field(kName, "InteractCloseUpgradeShop"), kPanelSize)
      .onClick.AddListener([&manager] { manager.InteractCloseUpgradeShop(); });

  // Added after Git_Hud under the same panel, so it draws over the chests, and its dark image
  // takes the taps meant for them.
  Node& reward = AddNode(panel, Field(kName, "Reward_Hud"), {0, 0}, kPanelSize);
  manager.Reward_Hud = &reward;
  AddImage(reward, "", Color::Hex(0x000000, 0.7f), true);
  reward.Add<platform::Button>().onClick.AddListener(
      [&manager] { manager.OnClickRewardDisplay(); });
  Node& icon = AddNode(reward, Field(kName, "item_icon"), {0, 60}, {140, 140});
  manager.item_icon = &AddImage(icon, "", Color::White(), false);
  Node& desc = AddNode(reward, Field(kName, "item_desc"), {0, -60}, {400, 50});
  manager.item_desc = &AddText(desc, 36, Color::Hex(0xffd54a));
  reward.SetActive(false);
}
