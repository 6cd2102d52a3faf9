// The shop dialog and its panels.
#include "economy/ShopManager.h"

#include <algorithm>

#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "economy/CarUpgradeItem.h"
#include "economy/ShopTexts.h"
#include "economy/UIEquipmentView.h"
#include "economy/UIItemView.h"
#include "platform/json.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"
#include "ui/UIGameManager.h"

namespace {

constexpr float kOwnVolume = -1.0f;

// A null reference is ignored, so a scene that lacks one of the panels can still switch between
// the others.
void SetActive(platform::Node* node, bool active) {
  if (node) node->SetActive(active);
}

// Asks for activeInHierarchy, so a panel under a hidden parent counts as closed even when its own
// switch is on. Null counts as closed too.
bool IsActive(const platform::Node* node) { return node && node->activeInHierarchy(); }

void SetInteractGame(const void* sender, bool state) {
  ActionManagerExtension::PostActionEvent(sender, ActionEnums::ActionID::SetStateInteractGame,
                                          state);
}

}  // namespace

void ShopManager::Start() {
  // The position in the list becomes the row's id, so reordering CarUpgradeItems changes what each
  // row stands for. A null slot is skipped but still uses up its index.
  for (std::size_t i = 0; i < CarUpgradeItems.size(); ++i) {
    if (CarUpgradeItems[i]) CarUpgradeItems[i]->SetUpgradeItem(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < equipment_view_list.size(); ++i) {
    if (equipment_view_list[i]) equipment_view_list[i]->InitUpgradeItems(static_cast<int>(i));
  }
  if (cat_shop_view) {
    // The order matters: InitParameters loads the table row and prices, RefreshEnabled derives the
    // state and draws it, and RefreshNotice arms the badge with the upgrade price just computed.
    cat_shop_view->InitParameters(CurrencyEnums::CurrencyId::Cash, cat_shop_view->OpeningLevel());
    cat_shop_view->RefreshEnabled();
    cat_shop_view->RefreshNotice();
  }
  // Runs after the equipment rows are set up, because it compares the prices they hold.
  RefreshNoticeEquipments();
  ActionManagerExtension::RegisterActionEvent(
      this, ActionEnums::ActionID::RefreshUICoins,
      EventCallback::Bind<&ShopManager::HandleRefreshCoins>(this));
}

void ShopManager::OnSingletonDestroy() {
  // These flags are static and outlive the instance, so they are cleared here; otherwise they
  // would still report an open panel after the shop is gone.
  IsEnabledItemShop = false;
  IsEnableEquipmentShop = false;
  // The dispatcher may already be destroyed at this point. The callback is bound exactly as in
  // Start, so that it names the same registration, which holds a pointer to this object.
  if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::Instance) {
    dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshUICoins,
                            EventCallback::Bind<&ShopManager::HandleRefreshCoins>(this));
  }
}

// Opens the dialog without choosing a panel; EnableItemShop and EnableEquipmentShop call it first
// and then SwitchPanel.
void ShopManager::EnableHud() {
  RefreshCarUpgradeItems();
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, hud, panel);
  }
  // From here on HandleRefreshCoins redraws the open panel instead of testing the badges.
  isOpen_ = true;
  SetInteractGame(this, false);
  RefreshEquipmentViews();
  // Dealt after the rows are refreshed, since the choice compares their prices with the coins.
  // This is the only call, so there is one deal per opening and changing tabs does not draw again.
  DealFreeUpgrade();
}

void ShopManager::EnableItemShop() {
  EnableHud();
  SwitchPanel(ItemPanel);
  if (cat_shop_view) {
    cat_shop_view->node().SetActive(true);
    // SwitchPanel has just refreshed the page for the level it last showed. This turns it to the
    // opening level, so the state has to be derived and drawn once more.
    cat_shop_view->InitParameters(CurrencyEnums::CurrencyId::Cash, cat_shop_view->OpeningLevel());
    cat_shop_view->RefreshEnabled();
  }
}

void ShopManager::EnableEquipmentShop() {
  EnableHud();
  SwitchPanel(EquipmentPanel);
  RefreshEquipmentViews();
}

// Exactly the panel matching the id is shown. An id outside Panel hides all three and clears both
// flags.
void ShopManager::SwitchPanel(int id) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  SetActive(item_transform, id == ItemPanel);
  SetActive(upgrade_transform, id == EquipmentPanel);
  SetActive(CarUpgradePanel, id == CarUpgradesPanel);
  IsEnabledItemShop = id == ItemPanel;
  IsEnableEquipmentShop = id == EquipmentPanel;
  if (id == ItemPanel && cat_shop_view) {
    // Prices may have moved since the page was drawn: an equipment discount, a purchase.
    cat_shop_view->RefreshData();
    cat_shop_view->RefreshEnabled();
  }
  if (id == CarUpgradesPanel) {
    // Reset before the refresh, because ShowUpgradeRows lays the rows out from this value; the tab
    // therefore opens on its first page.
    firstUpgradeRow = 0;
    RefreshCarUpgradeItems();
  }
}

void ShopManager::DisableHud() {
  SetInteractGame(this, true);
  // Cleared before the watches are armed again below, so later coin changes go to the badges.
  isOpen_ = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, hud, panel);
  }
  SetActive(item_transform, false);
  if (cat_shop_view) {
    // The watch takes its price from the page's stored amounts, so they are recomputed first; a
    // purchase made while the shop was open may have changed them.
    cat_shop_view->RefreshData();
    cat_shop_view->RefreshNotice();
  }
  RefreshNoticeEquipments();
  IsEnabledItemShop = false;
  IsEnableEquipmentShop = false;
}

void ShopManager::InteractCloseUpgradeShop() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  DisableHud();
}

void ShopManager::RefreshCarUpgradeItems() {
  for (CarUpgradeItem* item : CarUpgradeItems) {
    if (item) item->Refresh();
  }
  // Laying out comes last, so paging decides which rows are active whatever their own refresh did.
  ShowUpgradeRows();
}

void ShopManager::ScrollUpgradeItems(int pages) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  const int rows = static_cast<int>(CarUpgradeItems.size());
  // Integer division finds the first row of the last page. With 14 rows, 13 / 6 * 6 = 12, so the
  // last page holds rows 12 and 13; with 12 rows, 11 / 6 * 6 = 6, so no empty page follows. An
  // empty list gives 0.
  const int last = std::max(0, (rows - 1) / kVisibleUpgradeRows * kVisibleUpgradeRows);
  // Both bounds are multiples of the page size, so stepping from a page start lands on a page
  // start. Two pages up from row 6 gives -6, which becomes 0.
  firstUpgradeRow = std::clamp(firstUpgradeRow + pages * kVisibleUpgradeRows, 0, last);
  ShowUpgradeRows();
}

void ShopManager::ShowUpgradeRows() {
  for (std::size_t i = 0; i < CarUpgradeItems.size(); ++i) {
    CarUpgradeItem* item = CarUpgradeItems[i];
    if (!item) continue;
    // The slot on the visible page: with firstUpgradeRow at 6, row 8 gets slot 2 and stands two
    // steps below the top. Rows before the page get a negative slot and are hidden.
    const int shown = static_cast<int>(i) - firstUpgradeRow;
    const bool visible = shown >= 0 && shown < kVisibleUpgradeRows;
    item->node().SetActive(visible);
    if (visible) {
      const platform::Vec3 at = item->node().localPosition();
      // Only y is changed. A null entry keeps its slot, so it leaves a gap and the rows after it
      // do not move up.
      item->node().SetLocalPosition({at.x, upgradeRowTop - upgradeRowStep * shown, at.z});
    }
  }
}

void ShopManager::RefreshEquipmentViews() {
  for (UIEquipmentView* view : equipment_view_list) {
    if (view) view->RefreshUi();
  }
}

void ShopManager::DealFreeUpgrade() {
  std::vector<UIEquipmentView*> candidates;
  for (UIEquipmentView* view : equipment_view_list) {
    if (!view) continue;
    // Cleared on every row before the draw, so a button from an earlier opening cannot stay beside
    // the new one.
    view->RefreshFreeButton(false);
    // Only rows that can show the button take part, so a deal never comes up empty.
    if (view->CanShowFreeButton() &&
        !Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, view->price().value,
                                  view->price().unit)) {
      candidates.push_back(view);
    }
  }
  // With no candidate nothing is shown, and the offer is not reported as shown either.
  if (candidates.empty()) return;
  // The size itself is passed as the upper bound, so the index is valid only because Range
  // excludes that bound for integers.
  UIEquipmentView* chosen = candidates[static_cast<std::size_t>(
      platform::Random::Range(0, static_cast<int>(candidates.size())))];
  chosen->RefreshFreeButton(true);
  freeUpgradeOffer_.Shown();
}

void ShopManager::InteractFreeUpgrade(EquipmentEnums::AbilityId ability) {
  // Refusing a second request while a video is pending also protects _abilityId, which the
  // callback reads only when the video ends.
  if (!IsActive(upgrade_transform) || isEquipmentView()) return;
  _abilityId = ability;
  // The free upgrade belongs to the open equipment panel: a video that ends after the panel
  // was left only clears the pending mark.
  freeUpgradeOffer_.Ask([this](bool watched) {
    if (!watched || !IsActive(upgrade_transform)) return;
    for (UIEquipmentView* view : equipment_view_list) {
      // The maximum is tested again here because the level may have risen while the video played.
      if (!view || view->abilityId != _abilityId || view->IsMaxLevel()) continue;
      view->OnUpgradeCompleted();
      // Hidden again once used, so one deal gives one upgrade.
      view->RefreshFreeButton(false);
      return;
    }
  });
}

// One badge serves all equipment rows, so a single price is watched. Rows at their maximum have
// nothing left to buy and are left out.
void ShopManager::RefreshNoticeEquipments() {
  const UIEquipmentView* cheapest = nullptr;
  for (const UIEquipmentView* view : equipment_view_list) {
    if (!view || view->IsMaxLevel()) continue;
    if (!cheapest || Helper::IsSmaller(view->price().value, view->price().unit,
                                       cheapest->price().value, cheapest->price().unit)) {
      cheapest = view;
    }
  }
  if (cheapest) equipmentNotice.Arm(cheapest->price());
}

// Runs on each RefreshUICoins event and has two separate jobs: with the dialog open it updates
// what is visible, with it closed it tests the two badge watches.
void ShopManager::HandleRefreshCoins() {
  if (isOpen_) {
    if (IsEnableEquipmentShop) {
      for (UIEquipmentView* view : equipment_view_list) {
        if (view) view->RefreshInteract();
      }
    }
    if (IsActive(CarUpgradePanel)) RefreshCarUpgradeItems();
    if (IsEnabledItemShop && cat_shop_view) cat_shop_view->RefreshEnabled();
    // Leaving here keeps the watches untouched while the shop is open. Check answers true only
    // once, so a call now would use up the notice.
    return;
  }
  UIGameManager* hudManager = UIGameManager::Instance;
  // Tested before the checks for the same reason: without a HUD to light, a watch that fired would
  // be lost.
  if (!hudManager) return;
  if (equipmentNotice.Check()) hudManager->SetStateNoticeEquipments(true);
  if (cat_shop_view && cat_shop_view->notice.Check()) hudManager->SetStateNoticeShop(true);
}

platform::Vec3 ShopManager::GetPositionUpgradeItems() const {
  return UpgradeItemContainer ? ShopTexts::WorldOf(*UpgradeItemContainer) : platform::Vec3{};
}

// Amounts are read from the text widgets, not from the price fields, so the dump reports what is
// actually drawn.
platform::Json ShopManager::ShopToJson() const {
  platform::Json shop = platform::Json::object();
  shop["open"] = isOpen_;
  // The first active panel wins, and an empty string means that none is visible.
  shop["panel"] = IsActive(item_transform)      ? "item_transform"
                  : IsActive(upgrade_transform) ? "upgrade_transform"
                  : IsActive(CarUpgradePanel)   ? "CarUpgradePanel"
                                                : "";
  if (const UIItemView* page = cat_shop_view) {
    platform::Json item = platform::Json::object();
    item["level"] = page->level;
    auto text = [&item](const char* name, const platform::Text* widget) {
      // A missing widget is written as JSON null, which keeps it apart from a widget whose text is
      // empty.
      item[name] = widget ? platform::Json(widget->text) : platform::Json(nullptr);
    };
    text("text_name", page->text_name);
    text("text_price", page->text_price);
    text("text_price_diamonds", page->text_price_diamonds);
    text("text_earning", page->text_earning);
    text("text_damage", page->text_damage);
    text("text_discount_buy", page->text_discount_buy);
    shop["cat_shop_view"] = item;
  }
  platform::Json rows = platform::Json::array();
  for (const CarUpgradeItem* row : CarUpgradeItems) {
    // Locked rows are left out, so an index in this array need not match the index in
    // CarUpgradeItems; use the level to identify a row.
    if (!row || !row->IsUnlocked()) continue;
    rows.push_back({{"level", row->level},
                    {"upgrades", row->number_upgrade},
                    {"text_price", row->text_price ? row->text_price->text : ""},
                    {"text_earning", row->text_earning ? row->text_earning->text : ""},
                    {"text_damage", row->text_damage ? row->text_damage->text : ""}});
  }
  shop["CarUpgradeItems"] = rows;
  platform::Json equipments = platform::Json::array();
  for (const UIEquipmentView* view : equipment_view_list) {
    if (!view) continue;
    // The free flag is the button's own switch, so it can be true while the equipment panel is
    // hidden.
    equipments.push_back({{"ability", std::string(EnumName(view->abilityId))},
                          {"level", view->level},
                          {"text_price", view->text_price ? view->text_price->text : ""},
                          {"free", view->button_free && view->button_free->node().activeSelf()}});
  }
  shop["equipment_view_list"] = equipments;
  return shop;
}
