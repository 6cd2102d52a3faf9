// The shop dialog: the car page, the equipment panel and the car-upgrade panel, switched by
// tabs; the free equipment upgrade for a rewarded video (space 120); the watches that light
// the HUD's shop and equipment badges when a price comes within reach.
#pragma once

#include <vector>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/EquipmentEnums.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/PriceNotice.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"

class UIItemView;
class UIEquipmentView;
class CarUpgradeItem;

class ShopManager : public Singleton<ShopManager>, public IDialog {
 public:
  enum Panel : int { ItemPanel = 1, EquipmentPanel = 2, CarUpgradesPanel = 3 };
  // Car-upgrade rows shown at once; the arrows page through the rest.
  static constexpr int kVisibleUpgradeRows = 6;

  // Scene references; each node is named after its field.
  platform::Node* hud = nullptr;
  platform::Node* panel = nullptr;
  platform::Node* item_transform = nullptr;
  platform::Node* upgrade_transform = nullptr;
  platform::Node* CarUpgradePanel = nullptr;
  platform::Node* grid_upgrade = nullptr;
  platform::Node* UpgradeItemContainer = nullptr;
  UIItemView* cat_shop_view = nullptr;
  platform::Node* button_close_shop = nullptr;
  std::vector<UIEquipmentView*> equipment_view_list;
  std::vector<CarUpgradeItem*> CarUpgradeItems;

  // The car page / the equipment panel is open.
  static inline bool IsEnabledItemShop = false;
  static inline bool IsEnableEquipmentShop = false;
  // The equipment badge's watch on the cheapest equipment price.
  PriceNotice equipmentNotice;
  // The ability the pending free-upgrade video is for.
  EquipmentEnums::AbilityId _abilityId = EquipmentEnums::AbilityId::None;
  // The first car-upgrade row shown, and where the shown rows stand (local y of the first,
  // distance between two).
  int firstUpgradeRow = 0;
  float upgradeRowTop = 0.0f;
  float upgradeRowStep = 0.0f;

  void Start() override;

  void EnableHud() override;
  void DisableHud() override;
  void EnableItemShop();
  void EnableEquipmentShop();
  void SwitchPanel(int id);
  void InteractCloseUpgradeShop();
  void InteractFreeUpgrade(EquipmentEnums::AbilityId ability);
  // Pages the car-upgrade list by `pages` screens (negative: up).
  void ScrollUpgradeItems(int pages);
  // Every equipment row's price and display.
  void RefreshEquipmentViews();
  void RefreshNoticeEquipments();
  // A free-upgrade video is pending.
  bool isEquipmentView() const { return freeUpgradeOffer_.isWaiting(); }
  platform::Vec3 GetPositionUpgradeItems() const;

  // The open panel, the car page and the rows, for the dump.
  platform::Json ShopToJson() const;

 protected:
  void OnSingletonDestroy() override;

 private:
  void HandleRefreshCoins();
  void RefreshCarUpgradeItems();
  // Shows the free button on one equipment row the coins cannot pay, picked at random.
  void DealFreeUpgrade();
  void ShowUpgradeRows();
  bool isOpen_ = false;
  RewardedAdOffer freeUpgradeOffer_{AdSlotId::StoreFreeStrengthen};
};
