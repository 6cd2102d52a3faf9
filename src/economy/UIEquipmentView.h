// One row of the equipment panel: an ability's level, the price of its next level in its
// currency, the upgrade button and the free-upgrade (video) button.
#pragma once

#include "core/CurrencyEnums.h"
#include "core/EquipmentEnums.h"
#include "core/tables/EquipmentGroupData.h"
#include "economy/ShopPrices.h"
#include "platform/node.h"
#include "platform/widgets.h"

class UIEquipmentView : public platform::Behaviour {
 public:
  // Scene references; each node is named after its field and the ability's key.
  platform::Text* text_level = nullptr;
  platform::Text* text_price = nullptr;
  platform::Text* text_name = nullptr;
  platform::Text* text_value = nullptr;
  platform::Image* icon_currency = nullptr;
  platform::Image* icon_ability = nullptr;
  platform::Button* button_upgrade = nullptr;
  platform::Button* button_free = nullptr;

  EquipmentEnums::AbilityId abilityId = EquipmentEnums::AbilityId::None;
  CurrencyEnums::CurrencyId currencyId = CurrencyEnums::CurrencyId::Cash;
  int level = 0;

  // Sets the row up for the table row at `id`.
  void InitUpgradeItems(int id);
  // The price of the next level.
  void RefreshUpgrade();
  // Level, price or the maximum, icons, texts and the upgrade button.
  void RefreshUi();
  void RefreshInteract();
  // Shows the free button when `enable` and the ability can still rise; hides it otherwise.
  void RefreshFreeButton(bool enable);
  bool CanShowFreeButton() const;
  void InteractUpgrade();
  // The row's free button: asks the shop for the free-upgrade video.
  void InteractFreeUpgrade();
  // The level bought (paid or free): saved through the claim path, then every row redrawn.
  void OnUpgradeCompleted();

  void GetPrice(double& value, int& unit) const;
  ShopAmount price() const { return price_; }
  bool IsMaxLevel() const;

 private:
  const EquipmentData* row_ = nullptr;
  ShopAmount price_;
};
