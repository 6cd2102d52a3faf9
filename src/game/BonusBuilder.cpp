// Layout of the bonus currency: the carrier flies across the upper battle area, over the
// enemies' lanes and clear of the board; the popup is a small dialog with the offered amount,
// a watch button and a close button.
#include "game/BonusBuilder.h"

#include <cstddef>
#include <string>

#include "economy/BonusManager.h"
#include "economy/FxMoving.h"
#include "game/BoardBuilder.h"
#include "game/WidgetBuild.h"
#include "platform/input.h"
#include "ui/ApplicationLanguage.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using platform::Vec3;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

// Puts together a flying carrier in the world and a reward popup on the canvas, and ties both to
// one BonusManager. The carrier node holds the FxMoving, and the object below it holds the two
// sprites and the amount text, so these travel with the carrier. The manager receives the
// addresses of the mover, the object and the popup's widgets, and the popup's buttons call back
// into it. All of them keep pointers or references to one another, so they have to live equally
// long.
constexpr const char* kName = "BonusManager";
constexpr float kHalfHeight = BoardBuilder::kViewHalfHeight;
// The reference screen's aspect ratio turns the half height into a half width, so the flight's
// ends scale with the view when the board's size changes.
constexpr float kHalfWidth =
    kHalfHeight * platform::Input::kReferenceSize.x / platform::Input::kReferenceSize.y;
// The flight: across most of the width, a little above the middle of the screen.
constexpr float kFlightHalfWidth = kHalfWidth * 0.75f;
constexpr float kFlightHeight = kHalfHeight * 0.35f;
constexpr float kHeightWander = kHalfHeight * 0.08f;
constexpr float kObjectSize = 1.6f;
// Above the cars, the enemies and the effects.
constexpr int kSortingOrder = 40;
constexpr Vec2 kPanelSize{480, 420};
// Room for the longest icon and amount, so that a new currency on the carrier's turn never
// grows a string.
constexpr std::size_t kTextRoom = 32;

platform::SpriteRenderer& AddSprite(Node& parent, const std::string& name, Vec3 at, float size) {
  Node& node = parent.AddChild(name);
  node.SetLocalPosition(at);
  node.SetSize({size, size});
  auto& sprite = node.Add<platform::SpriteRenderer>();
  sprite.sortingOrder = kSortingOrder;
  // The sprite name stays empty here and is filled in later through the returned renderer.
  sprite.sprite.reserve(kTextRoom);
  return sprite;
}

}  // namespace

void BonusBuilder::Build(platform::Scene& scene, GameData& data) {
  Node& carrier = scene.world().AddChild("fx_moving_bonus");
  auto& moving = carrier.Add<FxMoving>();
  moving._PositionStart = {-kFlightHalfWidth, kFlightHeight, 0.0f};
  moving._PositionEnd = {kFlightHalfWidth, kFlightHeight, 0.0f};
  moving._OffsetRandomUp = {0.0f, kHeightWander, 0.0f};
  moving._OffsetRandomDown = {0.0f, kHeightWander, 0.0f};
  moving.transform = &carrier;

  Node& object = carrier.AddChild(Field(kName, "transform_bonus_coins"));
  object.SetSize({kObjectSize, kObjectSize});
  object.SetActive(false);
  platform::SpriteRenderer& reward =
      AddSprite(object, Field(kName, "icon_reward"), {}, kObjectSize);
  moving.sprite = &reward;
  platform::SpriteRenderer& currency =
      AddSprite(object, Field(kName, "icon_currency"), {0.5f, -0.5f, 0.0f}, kObjectSize * 0.4f);
  Node& value = object.AddChild(Field(kName, "label_value_get"));
  value.SetLocalPosition({0.0f, -kObjectSize * 0.7f, 0.0f});
  // Its box is what the text wraps at: wide enough for the longest amount on one line.
  value.SetSize({kObjectSize * 2.0f, kObjectSize * 0.4f});
  auto& valueText = AddText(value, 0.4f, Color::Hex(0xffd54a));
  valueText.text.reserve(kTextRoom);

  Node& canvas = scene.canvas();
  auto& manager = canvas.AddChild(kName).Add<BonusManager>();
  manager.fx_moving_bonus = &moving;
  manager.transform_bonus_coins = &object;
  manager.icon_reward = &reward;
  manager.icon_currency = &currency;
  manager.label_value_get = &valueText;
  manager.width_bonus_currency = kObjectSize;
  manager.height_bonus_currency = kObjectSize;
  manager._CurrencyData = &data.CurrencyData;
  manager._CurrencyImage = &data.CurrencyIcon;

  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "transform_hub_reward", kPanelSize);
  Node& panel = *dialog.panel;
  manager.transform_hub_reward = dialog.hud;
  manager.Transform_Panel = &panel;
  Node& title = AddNode(panel, Field(kName, "label_bonus_reward"), {0, 160}, {420, 56});
  manager.label_bonus_reward = &AddText(title, 40, Color::Hex(0xfff3c4));
  Node& icon = AddNode(panel, Field(kName, "icon_currency_ui"), {-110, 60}, {80, 80});
  manager.icon_currency_ui = &AddImage(icon, "", Color::White(), false);
  manager.icon_currency_ui->sprite.reserve(kTextRoom);
  Node& amount = AddNode(panel, Field(kName, "label_value_get_ui"), {40, 60}, {260, 70});
  manager.label_value_get_ui = &AddText(amount, 48, Color::Hex(0xffd54a));
  manager.label_value_get_ui->text.reserve(kTextRoom);
  Node& description = AddNode(panel, Field(kName, "description_watch_ads"), {0, -30}, {420, 40});
  manager.description_watch_ads = &AddText(description, 26, Color::White());
  AddButton(panel, Field(kName, "InteractWatchAdsForReward"), {0, -120}, {260, 80}, "orange",
            ApplicationLanguage::Text_label_watch_now)
      .onClick.AddListener([&manager] { manager.InteractWatchAdsForReward(); });
  widget_build::AddCloseButton(panel, Field(kName, "InteractClose"), kPanelSize)
      .onClick.AddListener([&manager] { manager.InteractClose(); });
}
