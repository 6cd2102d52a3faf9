// Layout of the random gift window: the caption, a row of up to four car tiles (168 x 264),
// the video button with its caption, the countdown and the close button that replaces it.
#include "game/RandomGiftBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "ui/RandomGiftManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

// Builds the random gift window and gives its RandomGiftManager the labels, the buttons and a way
// to make car tiles. No tile is created here: the manager receives AddTile as a function and calls
// it with a parent, an icon and an index when it has cars to show. The countdown and the close
// button share one corner, and the close button starts hidden.
constexpr const char* kName = "RandomGiftManager";
constexpr Vec2 kPanelSize{590, 640};
constexpr Vec2 kTileSize{168, 264};
constexpr float kTileGap = 10.0f;
constexpr int kMaxTiles = 4;
constexpr unsigned kTitleColour = 0xfff3c4;

// Tiles stand in one row, centred for the four a draw may give.
Node& AddTile(Node& parent, const std::string& icon, int index) {
  // Tiles are drawn at half of kTileSize, 84 x 132, so the pitch is 84 + 10 = 94. The middle of
  // four indices is 1.5, which puts indices 0 to 3 at x = -141, -47, 47 and 141. These places do
  // not depend on how many tiles a draw gives.
  const float pitch = kTileSize.x * 0.5f + kTileGap;
  const float x = (static_cast<float>(index) - (kMaxTiles - 1) * 0.5f) * pitch;
  Node& tile = AddNode(parent, Field(kName, "_item" + std::to_string(index)), {x, 0},
                       {kTileSize.x * 0.5f, kTileSize.y * 0.5f});
  AddImage(tile, "cell", Color::White(), false);
  Node& car = AddNode(tile, Field(kName, "_item" + std::to_string(index) + ".icon"), {0, 0},
                      {kTileSize.x * 0.5f, kTileSize.x * 0.5f});
  AddImage(car, icon, Color::White(), false);
  return tile;
}

}  // namespace

void RandomGiftBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  auto& manager = canvas.AddChild(kName).Add<RandomGiftManager>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "transform_hub", kPanelSize);
  Node& panel = *dialog.panel;
  manager.transform_hub = dialog.hud;
  manager.Transform_Panel = &panel;

  Node& desc = AddNode(panel, Field(kName, "_DescText"), {0, 230}, {500, 70});
  manager._DescText = &AddText(desc, 44, Color::Hex(kTitleColour));
  manager._itemParent = &AddNode(panel, Field(kName, "_itemParent"), {0, 60}, {560, 140});
  manager._item = AddTile;

  platform::Button& video =
      AddButton(panel, Field(kName, "OnShowadBtn"), {0, -130}, {320, 96}, "orange", "");
  video.onClick.AddListener([&manager] { manager.OnShowadBtn(); });
  if (Node* caption = video.node().Find(Field(kName, "OnShowadBtn") + "Label")) {
    manager._BuyDescText = caption->Get<platform::Text>();
  }

  // The countdown stands where the close button comes when it runs out.
  platform::Button& close =
      widget_build::AddCloseButton(panel, Field(kName, "FreeBtn"), kPanelSize);
  const platform::Vec3 corner = close.node().localPosition();
  Node& time = AddNode(panel, Field(kName, "_TimeText"), {corner.x, corner.y}, {70, 60});
  manager._TimeText = &AddText(time, 36, Color::White());
  close.onClick.AddListener([&manager] { manager.OnClose(); });
  manager.FreeBtn = &close.node();
  close.node().SetActive(false);
}
