// One row of the car-upgrade panel: a car level's upgrade price, its earning per second and
// its damage per hit, and the button that buys the next upgrade in coins.
#pragma once

#include "core/tables/BulletDataGroup.h"
#include "core/tables/ItemNodeGroupData.h"
#include "economy/ShopPrices.h"
#include "platform/node.h"
#include "platform/widgets.h"

class CarUpgradeItem : public platform::Behaviour {
 public:
  // Scene references; each node is named after its field and the row's car level.
  platform::Text* text_number = nullptr;
  platform::Image* icon = nullptr;
  platform::Text* text_name = nullptr;
  platform::Text* text_price = nullptr;
  platform::Text* text_earning = nullptr;
  platform::Text* text_damage = nullptr;
  platform::Button* button_upgrade_item = nullptr;

  int level = 0;
  int number_upgrade = 0;
  ShopAmount price;
  ShopAmount earning;
  ShopAmount damage;

  // Sets the row up for car level id + 1.
  void SetUpgradeItem(int id);
  // Prices, texts and the button's state from the save and the balance.
  void Refresh();
  void InteractUpgradeItems();

  bool IsUnlocked() const;

 private:
  const ItemNodeData* row_ = nullptr;
  const BulletsData* bullet_ = nullptr;
};
