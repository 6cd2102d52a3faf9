// The shop dialog (tabs, car page, equipment rows, car-upgrade rows) and the instant-upgrade
// offer, as placeholder panels on the canvas. Row widgets carry the row's car level or
// ability key after their field name, so each can be found and pressed by name.
#include <string>

#include "core/EquipmentEnums.h"
#include "economy/CarUpgradeItem.h"
#include "economy/CarUpgradeNow.h"
#include "economy/ShopManager.h"
#include "economy/UIEquipmentView.h"
#include "economy/UIItemView.h"
#include "game/ShopBuilder.h"
#include "game/ShopPanels.h"
#include "game/WidgetBuild.h"

namespace {

using P = ShopPanels;
using platform::Color;
using platform::Vec2;

// The panel is drawn at 1.2 times this size once it has popped in.
constexpr Vec2 kPanelSize{590, 880};
// Centred at -40, the content reaches from 340 down to -420 inside a panel that spans 440 to -440.
// The tabs at 390 end at 358, which leaves 18 between them and the pages.
constexpr Vec2 kContentSize{570, 760};
constexpr Vec2 kContentAt{0, -40};
constexpr unsigned kPanelTint = widget_build::kDialogPanelTint;
constexpr unsigned kRowTint = 0x2c3e50;
constexpr unsigned kCoinColour = 0xffd54a;
constexpr unsigned kDiamondColour = 0x7fd8ff;
// Rows 76 high with a step of 82 leave gaps of 6. The eighth row sits at 290 - 7 * 82 = -284 and
// ends at -322; a ninth would end at -404, below the page's edge at -380, and this page has no
// scroll buttons.
constexpr float kEquipmentTop = 290.0f;
constexpr float kEquipmentStep = 82.0f;
// Rows 104 high with a step of 112 leave gaps of 8. Six fit above the scroll buttons: the sixth
// sits at 300 - 5 * 112 = -260 and ends at -312, while the buttons begin at -337.
constexpr float kUpgradeTop = 300.0f;
constexpr float kUpgradeStep = 112.0f;

platform::Node& AddBackdrop(platform::Node& canvas, const char* name) {
  platform::Node& hud = P::Add(canvas, name, {0, 0}, {720, 1280});
  // Catches every press outside the panel, so nothing under the dialog is reached.
  auto& backdrop = hud.Add<platform::Image>();
  backdrop.sprite = "panel";
  backdrop.color = Color::Hex(0x000000, 0.6f);
  // The dialog starts switched off and is filled while it is off. Its owner gets the node and
  // switches it on to open the dialog.
  hud.SetActive(false);
  return hud;
}

platform::Node& AddPanel(platform::Node& hud, const char* name, Vec2 size) {
  platform::Node& panel = P::Add(hud, name, {0, 0}, size);
  auto& image = panel.Add<platform::Image>();
  image.sprite = "panel";
  image.color = Color::Hex(kPanelTint, 0.97f);
  return panel;
}

// Creates the widgets and hands their pointers to the view, which supplies the changing texts and
// pictures. A widget added here has to be stored in the view if its content depends on the car
// shown.
void BuildCarPage(platform::Node& page, UIItemView& view) {
  view.button_previous =
      &P::AddButton(page, "button_previous", {-230, 240}, {70, 70}, "button_purple", "",
                    [&view] { view.InteractPreviousItems(); });
  // The arrow is written as plain text, since a button's caption argument is a label key. It is a
  // sibling laid over the button and not its child, so moving or hiding the button has to be done
  // for both.
  P::AddText(page, "button_previous_arrow", {-230, 240}, {70, 70}, 36).text = "<";
  view.button_next = &P::AddButton(page, "button_next", {230, 240}, {70, 70}, "button_purple", "",
                                   [&view] { view.InteractNextItems(); });
  P::AddText(page, "button_next_arrow", {230, 240}, {70, 70}, 36).text = ">";
  view.icon = &P::AddImage(page, "icon", {0, 240}, {170, 170}, "car_1");
  view.text_level = &P::AddText(page, "text_level", {-150, 340}, {240, 40}, 30);
  // The marker sits on the icon's upper right corner, which is at 85, 325. Its label is a child,
  // so switching the marker's node takes both along.
  platform::Node& marker = P::Add(page, "new_marker", {95, 320}, {70, 34});
  auto& markerImage = marker.Add<platform::Image>();
  markerImage.sprite = "button_red";
  // The marker is only decoration and lets presses through to whatever lies under it.
  markerImage.raycastTarget = false;
  P::AddText(marker, "new_marker_label", {0, 0}, {70, 34}, 22).text = P::Label("Text_shop_new");
  view.new_marker = &marker;
  view.text_name = &P::AddText(page, "text_name", {0, 125}, {400, 44}, 34);

  // The three arrays run in parallel: entry i of each belongs to the same bar, so a new bar needs
  // an entry in all three and a higher loop limit.
  const char* barKeys[] = {"Text_shop_bar_earning", "Text_shop_bar_speed", "Text_shop_bar_damage"};
  // Holds the addresses of the view's pointer fields, so that the loop can fill each one through
  // `*bars[i]`.
  platform::Image** bars[] = {&view.bar_earning, &view.bar_speed, &view.bar_damage};
  const char* barNames[] = {"bar_earning", "bar_speed", "bar_damage"};
  for (int i = 0; i < 3; ++i) {
    // Gives heights of 75, 40 and 5, which leaves 13 between bars that are 22 high.
    const float y = 75.0f - 35.0f * i;
    P::AddText(page, std::string(barNames[i]) + "_label", {-200, y}, {100, 30}, 22).text =
        P::Label(barKeys[i]);
    *bars[i] = &P::AddBar(page, barNames[i], {40, y}, {320, 22}, Color::Hex(0x4cbf4c));
  }
  view.text_earning = &P::AddText(page, "text_earning", {0, -45}, {400, 34}, 26);
  view.text_earning->color = Color::Hex(kCoinColour);
  view.text_damage = &P::AddText(page, "text_damage", {0, -80}, {400, 34}, 26);
  view.text_discount_buy = &P::AddText(page, "text_discount_buy", {-140, -120}, {200, 30}, 22);
  view.text_discount_buy->color = Color::Hex(0x9dff7a);
  view.text_discount_upgrade =
      &P::AddText(page, "text_discount_upgrade", {140, -120}, {200, 30}, 22);
  view.text_discount_upgrade->color = Color::Hex(0x9dff7a);

  // The buy, unlock and not-unlocked buttons all take this place and size. They stand for
  // different states of the same car, so the view has to show one of them at a time.
  const Vec2 buyAt{0, -215};
  const Vec2 buySize{260, 90};
  view.button_buy = &P::AddButton(page, "button_buy", buyAt, buySize, "button_green", "",
                                  [&view] { view.InteractBuyItems(); });
  // The name used here must match the one looked up in the next line, which is how the view gets
  // its pointer to this icon.
  P::AddImage(view.button_buy->node(), "icon_currency", {-90, 0}, {44, 44}, "coin");
  view.icon_currency = view.button_buy->node().Find("icon_currency")->Get<platform::Image>();
  view.text_price = &P::AddText(view.button_buy->node(), "text_price", {25, 0}, {180, 60}, 32);
  // Runs the same handler as the buy button, so the choice between coins and diamonds is made in
  // the view and not by the button pressed.
  view.button_unlock = &P::AddButton(page, "button_unlock", buyAt, buySize, "button_blue", "",
                                     [&view] { view.InteractBuyItems(); });
  P::AddImage(view.button_unlock->node(), "icon_diamonds", {-90, 0}, {44, 44}, "diamond",
              Color::Hex(kDiamondColour));
  view.text_price_diamonds =
      &P::AddText(view.button_unlock->node(), "text_price_diamonds", {25, 0}, {180, 60}, 32);
  // This button only shows a state: its handler is empty and it is not interactable.
  view.button_not_unlocked = &P::AddButton(page, "button_not_unlocked", buyAt, buySize,
                                           "button_grey", "Text_shop_not_unlocked", [] {});
  view.button_not_unlocked->interactable = false;
  view.button_ad_free = &P::AddButton(page, "button_ad_free", {0, -320}, {300, 70}, "button_yellow",
                                      "Text_shop_video", [&view] { view.InteractAdFree(); });
}

// `slot` is a reference to the shop's own pointer, so the assignment at the end puts the finished
// view into the shop's list at this row's place.
void BuildEquipmentRow(platform::Node& panel, UIEquipmentView*& slot, const EquipmentData& row,
                       int index) {
  // The ability id is used directly as an index, so each id in the table needs an entry in
  // EquipmentKey. The key makes the widget names unique among the rows.
  const std::string key(EquipmentEnums::EquipmentKey[static_cast<std::size_t>(row.AbilityId)]);
  const auto name = [&key](const char* field) { return std::string(field) + "-" + key; };
  // Rows go down from the top by their index: row 2 sits at 290 - 2 * 82 = 126.
  platform::Node& node = P::Add(panel, name("UIEquipmentView"),
                                {0, kEquipmentTop - kEquipmentStep * index}, {560, 76});
  auto& background = node.Add<platform::Image>();
  background.sprite = "panel";
  background.color = Color::Hex(kRowTint);
  // The row's background lets presses through; only its buttons react.
  background.raycastTarget = false;
  auto& view = node.Add<UIEquipmentView>();
  view.icon_ability = &P::AddImage(node, name("icon_ability"), {-245, 0}, {60, 60}, "panel");
  view.text_name =
      &P::AddText(node, name("text_name"), {-110, 16}, {200, 30}, 24, platform::TextAnchor::Left);
  view.text_level =
      &P::AddText(node, name("text_level"), {-110, -18}, {200, 28}, 20, platform::TextAnchor::Left);
  // The value and the free button keep apart: the button shows beside the value, not on it.
  view.text_value = &P::AddText(node, name("text_value"), {-20, -18}, {80, 28}, 20);
  view.text_value->color = Color::Hex(0x9dff7a);
  // The value ends at x 20, this button covers 25 to 115 and the upgrade button begins at 115, so
  // there is no room to widen it.
  view.button_free = &P::AddButton(node, name("button_free"), {70, 0}, {90, 56}, "button_yellow",
                                   "Text_label_free", [&view] { view.InteractFreeUpgrade(); });
  // Hidden from the start, so that no free upgrade is on show until the view offers one.
  view.button_free->node().SetActive(false);
  view.button_upgrade = &P::AddButton(node, name("button_upgrade"), {200, 0}, {170, 64},
                                      "button_green", "", [&view] { view.InteractUpgrade(); });
  view.icon_currency =
      &P::AddImage(view.button_upgrade->node(), name("icon_currency"), {-60, 0}, {36, 36}, "coin");
  view.text_price =
      &P::AddText(view.button_upgrade->node(), name("text_price"), {20, 0}, {120, 50}, 26);
  slot = &view;
}

// Returns the row's component, whose address the shop keeps in its list. The level serves only for
// the widget names and the sprite: level 3 gives "icon-3" and "car_3".
CarUpgradeItem& BuildUpgradeRow(platform::Node& panel, int level) {
  const auto name = [level](const char* field) {
    return std::string(field) + "-" + std::to_string(level);
  };
  // Each row is created at the same top position. The shop receives the top and the step and
  // spreads the rows out from those, which is also what scrolling needs.
  platform::Node& node = P::Add(panel, name("CarUpgradeItem"), {0, kUpgradeTop}, {560, 104});
  auto& background = node.Add<platform::Image>();
  background.sprite = "panel";
  background.color = Color::Hex(kRowTint);
  background.raycastTarget = false;
  auto& row = node.Add<CarUpgradeItem>();
  row.text_number = &P::AddText(node, name("text_number"), {-255, 0}, {40, 40}, 26);
  row.icon = &P::AddImage(node, name("icon"), {-195, 0}, {84, 84}, "car_" + std::to_string(level));
  row.text_name =
      &P::AddText(node, name("text_name"), {-40, 32}, {220, 30}, 24, platform::TextAnchor::Left);
  row.text_earning =
      &P::AddText(node, name("text_earning"), {-40, 0}, {220, 28}, 20, platform::TextAnchor::Left);
  row.text_earning->color = Color::Hex(kCoinColour);
  row.text_damage =
      &P::AddText(node, name("text_damage"), {-40, -32}, {220, 28}, 20, platform::TextAnchor::Left);
  // The handler captures the component, not the local reference, so it still works after this
  // function has returned.
  row.button_upgrade_item =
      &P::AddButton(node, name("button_upgrade_item"), {195, 0}, {160, 76}, "button_green", "",
                    [&row] { row.InteractUpgradeItems(); });
  P::AddImage(row.button_upgrade_item->node(), name("icon_coin"), {-55, 0}, {34, 34}, "coin");
  row.text_price =
      &P::AddText(row.button_upgrade_item->node(), name("text_price"), {18, 0}, {110, 50}, 24);
  return row;
}

}  // namespace

void ShopBuilder::BuildShop(platform::Scene& scene, const GameData& gameData) {
  platform::Node& root = scene.canvas().AddChild("ShopManager");
  // The root only carries the manager and takes up no area. It stays active while the dialog below
  // it is switched off, so the shop can be opened again.
  root.SetSize({0, 0});
  auto& shop = root.Add<ShopManager>();
  platform::Node& hud = AddBackdrop(root, "shop_hud");
  shop.hud = &hud;
  platform::Node& panel = AddPanel(hud, "shop_panel", kPanelSize);
  shop.panel = &panel;

  struct Tab {
    const char* name;
    const char* key;
    int id;
    float x;
  };
  // Tabs 160 wide at -205, -40 and 125 leave gaps of 5 and end at x 205, which keeps 90 free up to
  // the panel's edge at 295.
  for (const Tab& tab :
       {Tab{"tab_items", "Text_shop_tab_cars", ShopManager::ItemPanel, -205},
        Tab{"tab_equipments", "Text_shop_tab_equipments", ShopManager::EquipmentPanel, -40},
        Tab{"tab_upgrades", "Text_shop_tab_upgrades", ShopManager::CarUpgradesPanel, 125}}) {
    // Copied, because `tab` refers to an element of a temporary list that is gone after the loop,
    // while the handler runs much later. `shop` can be captured by reference since the component
    // outlives this function.
    const int id = tab.id;
    // The tabs leave the top-right corner to the close button.
    P::AddButton(panel, tab.name, {tab.x, 390}, {160, 64}, "button_purple", tab.key,
                 [&shop, id] { shop.SwitchPanel(id); });
  }
  platform::Button& close = widget_build::AddCloseButton(panel, "button_close_shop", kPanelSize);
  close.onClick.AddListener([&shop] { shop.InteractCloseUpgradeShop(); });
  shop.button_close_shop = &close.node();

  platform::Node& items = P::Add(panel, "item_transform", kContentAt, kContentSize);
  shop.item_transform = &items;
  auto& page = items.Add<UIItemView>();
  shop.cat_shop_view = &page;
  BuildCarPage(items, page);

  platform::Node& equipments = P::Add(panel, "upgrade_transform", kContentAt, kContentSize);
  shop.upgrade_transform = &equipments;
  platform::Node& grid = P::Add(equipments, "grid_upgrade", {0, 0}, kContentSize);
  shop.grid_upgrade = &grid;
  const EquipmentGroupData& equipmentRows = gameData.EquipmentData;
  // Sized before the loop so that slot i exists when row i is built and the views keep the table's
  // order. An empty table leaves the list empty.
  shop.equipment_view_list.resize(static_cast<std::size_t>(equipmentRows.GetSize()));
  for (int i = 0; i < equipmentRows.GetSize(); ++i) {
    BuildEquipmentRow(grid, shop.equipment_view_list[static_cast<std::size_t>(i)],
                      *equipmentRows.GetData(i), i);
  }

  platform::Node& upgrades = P::Add(panel, "CarUpgradePanel", kContentAt, kContentSize);
  shop.CarUpgradePanel = &upgrades;
  platform::Node& container = P::Add(upgrades, "UpgradeItemContainer", {0, 0}, kContentSize);
  shop.UpgradeItemContainer = &container;
  // The row layout is handed over here, so that the rows are placed by the same numbers this
  // dialog was measured with.
  shop.upgradeRowTop = kUpgradeTop;
  shop.upgradeRowStep = kUpgradeStep;
  // One row for each car level, in the table's order; the list of items keeps that order.
  for (const ItemNodeData& row : gameData.ItemDataGroup._ItemNodeDatas) {
    shop.CarUpgradeItems.push_back(&BuildUpgradeRow(container, row.Level));
  }
  // The scroll buttons belong to the page and not to the container, so they stay in place if the
  // container moves. The argument is a direction: -1 goes back and 1 goes on.
  P::AddButton(upgrades, "button_scroll_previous", {-150, -365}, {200, 56}, "button_purple",
               "Text_shop_previous", [&shop] { shop.ScrollUpgradeItems(-1); });
  P::AddButton(upgrades, "button_scroll_next", {150, -365}, {200, 56}, "button_purple",
               "Text_shop_next", [&shop] { shop.ScrollUpgradeItems(1); });
  // The car page stays on and the other two start off, so the shop begins with one page showing
  // and the tabs switch from there.
  equipments.SetActive(false);
  upgrades.SetActive(false);
}

// Built like the shop: an empty root carries the component, and the backdrop below it, which
// starts off, holds the panel.
void ShopBuilder::BuildUpgradeNow(platform::Scene& scene) {
  platform::Node& root = scene.canvas().AddChild("CarUpgradeNow");
  root.SetSize({0, 0});
  auto& offer = root.Add<CarUpgradeNow>();
  platform::Node& hud = AddBackdrop(root, "upgrade_now_hud");
  offer.hud = &hud;
  constexpr platform::Vec2 kOfferSize{500, 560};
  platform::Node& panel = AddPanel(hud, "upgrade_now_panel", kOfferSize);
  offer.panel = &panel;
  offer.text_title = &P::AddText(panel, "text_title", {0, 220}, {360, 50}, 32);
  offer.text_title->color = Color::Hex(kCoinColour);
  // Both icons begin as "car_1". The offer keeps pointers to them, so it can put in the car before
  // and after the upgrade.
  offer.icon_last = &P::AddImage(panel, "icon_last", {-150, 60}, {140, 140}, "car_1");
  // The parts go from left to right: the old car, the arrow, the new car. Their indices are fixed
  // by this order, so a new part must not shift them.
  offer.parts[0] = &offer.icon_last->node();
  offer.parts[1] = &P::AddImage(panel, "upgrade_arrow", {0, 60}, {70, 30}, "button_yellow").node();
  offer.icon_new = &P::AddImage(panel, "icon_new", {150, 60}, {140, 140}, "car_1");
  offer.parts[2] = &offer.icon_new->node();
  // Made after the icons and the arrow, and switched off until the offer plays it. Only the node
  // is kept, as that is all that is needed to switch it.
  offer.fx_particle = &P::AddImage(panel, "fx_particle", {0, 60}, {260, 260}, "fx_firework").node();
  offer.fx_particle->SetActive(false);
  // The two choices stand side by side: at -115 and 115 with a width of 210 they leave 20 between
  // them.
  offer.button_show_ad =
      &P::AddButton(panel, "button_show_ad", {-115, -110}, {210, 80}, "button_yellow",
                    "Text_upgrade_now_video", [&offer] { offer.OnClickShowAD(); });
  offer.button_buy_upgrade =
      &P::AddButton(panel, "button_buy_upgrade", {115, -110}, {210, 80}, "button_blue",
                    "Text_upgrade_now_diamonds", [&offer] { offer.OnClickBuy(); });
  platform::Button& close = widget_build::AddCloseButton(panel, "button_close_offer", kOfferSize);
  close.onClick.AddListener([&offer] { offer.OnClickClsoe(); });
  // The offer keeps the button component here, whereas the shop keeps its close button's node.
  offer.button_close_offer = &close;
}
