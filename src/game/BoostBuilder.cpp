// The boosts' managers, dialogs and HUD entries, with placeholder looks like the HUD's.
#include "game/BoostBuilder.h"

#include <string>

#include "economy/BoostManager.h"
#include "economy/DamageUpManager.h"
#include "economy/MoreCashManager.h"
#include "economy/SpeedUpManager.h"
#include "game/WidgetBuild.h"
#include "platform/widgets.h"
#include "ui/ApplicationLanguage.h"
#include "ui/HudLayout.h"
#include "ui/UIBoostTimer.h"
#include "ui/UIGameManager.h"

namespace {

// Builds the widget trees for three countdown boosts and a boost shop, and wires them to their
// managers. Build puts the managers in the scene's world and their dialogs on the canvas; the
// small Add helpers create nodes and hand back references, whose addresses go into manager fields.
// Touches travel from a button's onClick through a lambda to the manager, or to the HUD manager
// for the HUD entries. The dialogs need only the canvas, but the last part needs the HUD to exist
// already, because it hangs buttons, timers and effects on the HUD's root node.
constexpr unsigned kPanelTint = widget_build::kDialogPanelTint;
constexpr unsigned kTrackTint = 0x0f1822;
constexpr unsigned kTimeColour = 0xffd54a;
constexpr unsigned kDiamondColour = 0x7fd8ff;
constexpr platform::Vec2 kBoostPanelSize{560, 620};
// Taller than the countdown panel to hold the shop's rows. Its lower edge is 380 below the centre:
// a fourth row ends at -260, while a fifth would end at -400, so more rows need a taller panel or
// a smaller pitch.
constexpr platform::Vec2 kShopPanelSize{560, 760};
// The HUD's boost buttons share the bottom band with the purchase button, two on each side,
// each with its timer under it.
constexpr float kHudButtonSize = 96.0f;
constexpr float kHudButtonRow = HudLayout::AboveBottom(96.0f);
// The two offsets keep button and timer apart: a 96 high button centred at 96 reaches down to 48,
// and a 30 high timer centred at 28 reaches up to 43, which leaves 5 units between them.
constexpr float kHudTimerRow = HudLayout::AboveBottom(28.0f);

// Positions are relative to the parent, so moving a panel or a button carries its contents along.
// The helpers below create their nodes through this one.
platform::Node& AddNode(platform::Node& parent, const std::string& name, platform::Vec2 at,
                        platform::Vec2 size) {
  platform::Node& node = parent.AddChild(name);
  node.SetLocalPosition({at.x, at.y, 0.0f});
  node.SetSize(size);
  return node;
}

// In this file only AddButton passes true for raycastTarget. Icons, bars and backgrounds pass
// false, so a picture lying on a button does not take the touch meant for the button.
platform::Image& AddImage(platform::Node& node, const std::string& sprite, platform::Color color,
                          bool raycastTarget) {
  auto& image = node.Add<platform::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = raycastTarget;
  return image;
}

// Callers keep the address of the returned label in manager fields, so the component must stay
// where it is for as long as the manager uses it. An empty text marks a label that gets its words
// later.
platform::Text& AddText(platform::Node& node, const std::string& text, float fontSize,
                        platform::Color color) {
  auto& label = node.Add<platform::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = platform::TextAnchor::Center;
  label.bold = true;
  return label;
}

// The picture and the button sit on the same node, and the picture is the touch target. No caption
// is made here: callers add one as a child of button.node().
platform::Button& AddButton(platform::Node& parent, const std::string& name, platform::Vec2 at,
                            platform::Vec2 size, const std::string& sprite) {
  platform::Node& node = AddNode(parent, name, at, size);
  AddImage(node, sprite, platform::Color::White(), true);
  return node.Add<platform::Button>();
}

// A dialog: a dimmed screen that takes every touch, and the panel that pops in on it.
// A dialog frame with the dialog's title along the top of its panel.
widget_build::DialogNodes AddTitledDialog(platform::Node& canvas, const std::string& prefix,
                                          const std::string& title, platform::Vec2 panelSize) {
  // The field name is fixed to transform_hub because both CountdownBoost and BoostManager keep the
  // dimmed screen under that name.
  const widget_build::DialogNodes frame =
      widget_build::AddDialog(canvas, prefix, "transform_hub", panelSize);
  // The title's centre stays 50 below the panel's top edge whatever the height: 620 gives 310 - 50
  // = 260, and 760 gives 330. The width leaves 20 free on either side.
  platform::Node& heading = AddNode(*frame.panel, prefix + ".title",
                                    {0, panelSize.y * 0.5f - 50.0f}, {panelSize.x - 40, 60});
  AddText(heading, title, 40, platform::Color::White());
  return frame;
}

// The shared widgets of a countdown boost's dialog, and the reward flight over the HUD.
void BuildCountdownDialog(platform::Node& canvas, CountdownBoost& boost, const std::string& prefix,
                          const std::string& title, const std::string& description,
                          const std::function<void()>& onFree, const std::function<void()>& onBuy,
                          const std::function<void()>& onClose) {
  const widget_build::DialogNodes frame = AddTitledDialog(canvas, prefix, title, kBoostPanelSize);
  platform::Node& panel = *frame.panel;
  boost.transform_hub = frame.hud;
  boost.Transform_Panel = frame.panel;

  platform::Node& about = AddNode(panel, prefix + ".label_get_profit", {0, 170}, {500, 50});
  // This label is empty for the speed-up, which is passed no description; Build then hands the
  // same label to SpeedUpManager as Text_description_speed_in.
  boost.label_get_profit = &AddText(about, description, 30, platform::Color::Hex(kTimeColour));

  platform::Node& track = AddNode(panel, prefix + ".time_track", {0, 70}, {460, 44});
  AddImage(track, "bar", platform::Color::Hex(kTrackTint), false);
  // The bar is 8 smaller than its track in both directions, so a rim of 4 shows all round. It is a
  // child of the track and moves with it.
  platform::Node& bar = AddNode(track, prefix + ".time_process_bar", {0, 0}, {452, 36});
  auto& fill = AddImage(bar, "bar", platform::Color::Hex(0x4cbf4c), false);
  // A horizontal fill shows only part of the bar's width, so progress can change without resizing
  // the node. The share itself is not set here.
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Horizontal;
  boost.time_process_bar = &fill;
  // Added to the track after the bar, so the digits come later among the siblings and lie over the
  // fill.
  platform::Node& time = AddNode(track, prefix + ".text_time_duration", {0, 0}, {460, 44});
  boost.text_time_duration = &AddText(time, "", 30, platform::Color::White());

  // The two buttons mirror each other about the centre: 220 wide at -130 and 130, they cover -240
  // to -20 and 20 to 240, with a gap of 40.
  platform::Button& free =
      AddButton(panel, prefix + ".button_watch_ads", {-130, -120}, {220, 100}, "button_green");
  platform::Node& freeText = AddNode(free.node(), prefix + ".text_watch_ads", {0, 0}, {200, 80});
  boost.text_watch_ads =
      &AddText(freeText, ApplicationLanguage::Text_label_free, 34, platform::Color::White());
  boost.button_watch_ads = &free;
  free.onClick.AddListener(onFree);

  platform::Button& buy =
      AddButton(panel, prefix + ".button_buy_diamonds", {130, -120}, {220, 100}, "button_blue");
  // Icon and price share the button without overlapping: the icon covers -85 to -35 and the price
  // box -35 to 85. Widening one means moving the other.
  platform::Node& diamond = AddNode(buy.node(), prefix + ".icon_diamonds", {-60, 0}, {50, 50});
  AddImage(diamond, "diamond", platform::Color::Hex(kDiamondColour), false);
  platform::Node& price = AddNode(buy.node(), prefix + "._TextDiamonds", {25, 0}, {120, 80});
  boost._TextDiamonds = &AddText(price, "", 34, platform::Color::White());
  boost.button_buy_diamonds = &buy;
  buy.onClick.AddListener(onBuy);

  platform::Button& close =
      widget_build::AddCloseButton(panel, prefix + ".button_close", kBoostPanelSize);
  boost.button_close = &close;
  close.onClick.AddListener(onClose);

  // The flight hangs on the canvas and not on the dialog's panel, so hiding the dialog does not
  // hide a running flight.
  platform::Node& flight = AddNode(canvas, prefix + ".aninationtTransform", {0, 0}, {0, 0});
  platform::Node& icon = AddNode(flight, prefix + ".aninationtobj", {0, 0}, {90, 90});
  // Replaces the position given just above. The same constant goes into animation.rest below, so
  // the icon starts exactly where the animation takes its rest to be.
  icon.SetLocalPosition(CountdownBoost::kFlightRest);
  auto& animation = flight.Add<BuffAnimationEffect>();
  animation.aninationtTransform = &flight;
  animation.aninationtobj = &icon;
  animation.icon = &AddImage(icon, "fx_star", platform::Color::Hex(kTimeColour), false);
  animation.rest = CountdownBoost::kFlightRest;
  flight.SetActive(false);
  // Two fields share this name: the boost's points to the animation component, while the
  // animation's own points to the node that holds the icon.
  boost.aninationtTransform = &animation;
}

// A HUD entry: the button with its label and, where the boost has one, its timer under it.
platform::Button& AddHudButton(platform::Node& hudRoot, const std::string& name, float x,
                               const std::string& sprite, const std::string& label) {
  // The button's picture carries the touch; the caption is a child node with no image, 90 wide to
  // stay inside the 96 wide button.
  platform::Button& button =
      AddButton(hudRoot, name, {x, kHudButtonRow}, {kHudButtonSize, kHudButtonSize}, sprite);
  platform::Node& text = AddNode(button.node(), name + ".label", {0, 0}, {90, 40});
  AddText(text, label, 22, platform::Color::White());
  return button;
}

// Makes two nested nodes: the outer holder carries the Timer component, the inner one carries the
// visible box and digits. Timer must be a component with the fields timer and text_time.
template <class Timer>
void AddHudTimer(platform::Node& hudRoot, const std::string& name, float x) {
  platform::Node& holder = AddNode(hudRoot, name, {x, kHudTimerRow}, {100, 30});
  // Enabled only once its widgets are set: enabling registers it with its manager.
  holder.SetActive(false);
  // A separate inner node lets the box be hidden while the holder, and with it the Timer
  // component, stays active.
  platform::Node& shown = AddNode(holder, name + ".timer", {0, 0}, {100, 30});
  AddImage(shown, "panel", platform::Color::Hex(kPanelTint, 0.85f), false);
  platform::Node& text = AddNode(shown, name + ".text_time", {0, 0}, {100, 30});
  auto& timer = holder.Add<Timer>();
  timer.timer = &shown;
  timer.text_time = &AddText(text, "", 22, platform::Color::Hex(kTimeColour));
  // Hidden before the holder is switched on, so anything the timer does to the box on being
  // enabled comes afterwards and is not undone here.
  shown.SetActive(false);
  holder.SetActive(true);
}

// Effects start switched off, and the caller stores the node itself, so showing one is a matter of
// activating it.
platform::Node& AddEffect(platform::Node& hudRoot, const std::string& name, platform::Vec2 at,
                          unsigned colour) {
  platform::Node& effect = AddNode(hudRoot, name, at, {24, 24});
  AddImage(effect, "fx_star", platform::Color::Hex(colour), false);
  effect.SetActive(false);
  return effect;
}

// Creates one row per entry of boost_properties, in the data's order. With no entries the shop
// still gets its title and close button.
void BuildBoostShop(platform::Node& canvas, platform::Node& managers, const GameData& gameData) {
  auto& shop = managers.AddChild("BoostManager").Add<BoostManager>();
  const widget_build::DialogNodes frame = AddTitledDialog(
      canvas, "BoostManager", ApplicationLanguage::Text_title_boost_shop, kShopPanelSize);
  shop.transform_hub = frame.hud;
  shop.Transform_Panel = frame.panel;
  const auto& rows = gameData.BoostData.boost_properties;
  constexpr float kRowPitch = 140.0f;
  const float top = 220.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string name = "BoostProperty" + std::to_string(i);
    // Rows go downwards from 220 in steps of 140: 220, 80, -60, -200. At 120 high they leave 20
    // between neighbours.
    platform::Node& row =
        AddNode(*frame.panel, name, {0, top - kRowPitch * static_cast<float>(i)}, {520, 120});
    AddImage(row, "panel", platform::Color::Hex(kTrackTint, 0.9f), false);
    auto& view = row.Add<BoostProperty>();
    platform::Node& icon = AddNode(row, name + ".icon", {-200, 0}, {90, 90});
    view.icon = &AddImage(icon, "coin", platform::Color::White(), false);
    platform::Node& when = AddNode(row, name + ".description_jump_time", {-40, 25}, {250, 44});
    view.description_jump_time = &AddText(when, "", 26, platform::Color::White());
    platform::Node& value = AddNode(row, name + ".description_value_coins", {-40, -25}, {250, 44});
    view.description_value_coins = &AddText(value, "", 26, platform::Color::Hex(kTimeColour));
    platform::Button& buy =
        AddButton(row, name + ".button_buy", {175, 0}, {150, 90}, "button_blue");
    platform::Node& diamond = AddNode(buy.node(), name + ".icon_diamonds", {-45, 0}, {40, 40});
    AddImage(diamond, "diamond", platform::Color::Hex(kDiamondColour), false);
    platform::Node& price = AddNode(buy.node(), name + ".label_price_buy", {20, 0}, {90, 80});
    view.label_price_buy = &AddText(price, "", 30, platform::Color::White());
    view.button_buy = &buy;
    // Runs after the view's icon, labels and button are set, so Init can already fill them from
    // the row's data.
    view.Init(rows[i]);
    // The reference view is new in each pass of the loop, so every button is bound to its own row
    // and not to the last one.
    buy.onClick.AddListener([&view] { view.InteractBuy(); });
    shop.boost_views.push_back(&view);
  }
  platform::Button& close =
      widget_build::AddCloseButton(*frame.panel, "BoostManager.button_close", kShopPanelSize);
  close.onClick.AddListener([&shop] { shop.InteractClose(); });
}

}  // namespace

// The dialogs come first and the HUD entries last, since only the latter depend on the HUD. The
// lambdas capture local references, which bind to the manager components themselves, so they stay
// usable after this method returns for as long as those components live.
void BoostBuilder::Build(platform::Scene& scene, const GameData& gameData) {
  platform::Node& canvas = scene.canvas();
  platform::Node& managers = scene.world().AddChild("Boosts");

  auto& speedUp = managers.AddChild("SpeedUpManager").Add<SpeedUpManager>();
  BuildCountdownDialog(
      canvas, speedUp.boost, "SpeedUpManager", ApplicationLanguage::Text_title_speed_up, "",
      [&speedUp] { speedUp.FreeSpeedUp(); }, [&speedUp] { speedUp.BuySpeedUpDiamonds(); },
      [&speedUp] { speedUp.InteractClose(); });
  // SpeedUpManager has its own names for two labels of the shared dialog. Both names point to the
  // same components, so a text written through one shows up under the other.
  speedUp.Text_label_free = speedUp.boost.text_watch_ads;
  speedUp.Text_description_speed_in = speedUp.boost.label_get_profit;

  auto& damageUp = managers.AddChild("DamageUpManager").Add<DamageUpManager>();
  BuildCountdownDialog(
      canvas, damageUp.boost, "DamageUpManager", ApplicationLanguage::Text_title_damage_up,
      ApplicationLanguage::Text_description_damage_up, [&damageUp] { damageUp.InteractWatchAds(); },
      [&damageUp] { damageUp.BuyDiamonds(); }, [&damageUp] { damageUp.InteractClose(); });

  auto& moreCash = managers.AddChild("MoreCashManager").Add<MoreCashManager>();
  BuildCountdownDialog(
      canvas, moreCash.boost, "MoreCashManager", ApplicationLanguage::Text_title_more_cash,
      ApplicationLanguage::Text_description_more_cash, [&moreCash] { moreCash.InteractWatchAds(); },
      [&moreCash] { moreCash.BuyDiamonds(); }, [&moreCash] { moreCash.InteractClose(); });

  BuildBoostShop(canvas, managers, gameData);

  UIGameManager* hud = UIGameManager::Instance;
  platform::Node* hudRoot = canvas.Find("UIGameManager");
  // Without a HUD the managers and dialogs above remain complete, but no HUD buttons, timers, cash
  // bar or effects are made. Both checks count: the manager receives the fields, the node receives
  // the children.
  if (!hud || !hudRoot) return;
  // The four buttons stand at -300, -196, 196 and 300. Neighbours are 104 apart, 8 more than their
  // width, and the inner edges at -148 and 148 leave 296 free in the middle.
  platform::Button& speed = AddHudButton(*hudRoot, "transform_speed_up_button", -300,
                                         "button_orange", ApplicationLanguage::Text_title_speed_up);
  // This field takes the button's node, while the other three HUD fields take the button
  // component.
  hud->transform_speed_up_button = &speed.node();
  // Captures the pointer by value: hud is a local variable, and a reference to it would dangle
  // once Build returns.
  speed.onClick.AddListener([hud] { hud->OpenSpeedUp(); });
  hud->button_damage_up = &AddHudButton(*hudRoot, "button_damage_up", -196, "button_red",
                                        ApplicationLanguage::Text_title_damage_up);
  hud->button_damage_up->onClick.AddListener([hud] { hud->InteractDamageUp(); });
  hud->button_more_cash = &AddHudButton(*hudRoot, "button_more_cash", 196, "button_green",
                                        ApplicationLanguage::Text_title_more_cash);
  hud->button_more_cash->onClick.AddListener([hud] { hud->InteractMoreCash(); });
  hud->button_boost_shop = &AddHudButton(*hudRoot, "button_boost_shop", 300, "button_purple",
                                         ApplicationLanguage::Text_title_boost_shop);
  hud->button_boost_shop->onClick.AddListener([hud] { hud->InteractBoostShop(); });
  // Timers use the same x as the button they belong to, -300 and 196, so a moved button needs its
  // timer moved too. The damage-up and the shop get none here.
  AddHudTimer<UISpeedUpHub>(*hudRoot, "UISpeedUpHub", -300);
  AddHudTimer<UIMoreCashHub>(*hudRoot, "UIMoreCashHub", 196);
  // Lies inside the lower edge of the more-cash button: its centre is 42 below the button's
  // centre, so the 6 high strip covers 3 to 9 above that edge. It comes after the button among the
  // root's children.
  platform::Node& cashBar = AddNode(*hudRoot, "MoreCashTimeImage",
                                    {196, kHudButtonRow - kHudButtonSize * 0.5f + 6}, {84, 6});
  auto& cashFill = AddImage(cashBar, "bar", platform::Color::Hex(kTimeColour), false);
  cashFill.filled = true;
  cashFill.fillMethod = platform::FillMethod::Horizontal;
  moreCash.boost.MoreCashTimeImage = &cashFill;
  // Must follow the assignment above, so that this update already finds the new bar.
  moreCash.boost.UpdateProcessTime();
  // An offset of 42 across and 40 up from the button's centre places the star at its upper right
  // corner: -300 + 42 = -258 here and 196 + 42 = 238 for FxMultiCoins.
  hud->FxSpeedUp = &AddEffect(*hudRoot, "FxSpeedUp", {-258, kHudButtonRow + 40}, 0xffa040);
  hud->FxMultiCoins = &AddEffect(*hudRoot, "FxMultiCoins", {238, kHudButtonRow + 40}, 0x4cbf4c);
  hud->FxX5Coins = &AddEffect(*hudRoot, "FxX5Coins", {-140, HudLayout::BelowTop(55.0f)}, 0xffd54a);
}
