// The car page of the shop: one car level at a time with its bars, earning, damage and
// discounts, sold for coins, for diamonds once it is among the newest levels, or for a
// rewarded video (space 119) on level U − 4; the car arrives on the board in a gift box.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/CurrencyEnums.h"
#include "core/tables/BulletDataGroup.h"
#include "core/tables/ItemNodeGroupData.h"
#include "economy/CarPageState.h"
#include "economy/PriceNotice.h"
#include "economy/ShopPrices.h"
#include "platform/node.h"
#include "platform/widgets.h"

class UIItemView : public platform::Behaviour {
 public:
  static constexpr int total_items = 30;
  // The setting that holds the U − 2 of the last video car taken here.
  static constexpr const char* kLastLevelKey = "lastLevel";
  static constexpr int kLastLevelDefault = 2;

  // Scene references; each node is named after its field.
  platform::Image* icon = nullptr;
  platform::Image* icon_currency = nullptr;
  platform::Text* text_level = nullptr;
  platform::Text* text_name = nullptr;
  platform::Text* text_earning = nullptr;
  platform::Text* text_damage = nullptr;
  platform::Text* text_price = nullptr;
  platform::Text* text_price_diamonds = nullptr;
  platform::Text* text_discount_buy = nullptr;
  platform::Text* text_discount_upgrade = nullptr;
  platform::Node* new_marker = nullptr;
  platform::Image* bar_earning = nullptr;
  platform::Image* bar_speed = nullptr;
  platform::Image* bar_damage = nullptr;
  platform::Button* button_buy = nullptr;
  platform::Button* button_unlock = nullptr;
  platform::Button* button_not_unlocked = nullptr;
  platform::Button* button_ad_free = nullptr;
  platform::Button* button_next = nullptr;
  platform::Button* button_previous = nullptr;

  CurrencyEnums::CurrencyId currency_id = CurrencyEnums::CurrencyId::Cash;
  int level = 1;
  int buy_from_level = 0;
  int price_diamonds = 0;
  int number_buy = 0;
  int number_upgrade = 0;
  double discount_buy = 0.0;
  double discount_upgrade = 0.0;
  ShopAmount price;
  ShopAmount price_upgrade;
  ShopAmount earning;
  ShopAmount damage;
  CarPageState state;
  // The last level bought with coins here; 0 before the first.
  int last_level_bought = 0;
  // The shop badge's watch on this level's upgrade price.
  PriceNotice notice;

  void InitParameters(CurrencyEnums::CurrencyId currency, int level);
  // Counters, discounts, prices, earning and damage of the level.
  void RefreshData();
  // The flags of the level, then the display.
  void RefreshEnabled();
  void InteractBuyItems();
  void InteractAdFree();
  void InteractNextItems();
  void InteractPreviousItems();
  // Arms the shop badge on the level's upgrade price.
  void RefreshNotice();

  // The level the page opens on: the last bought, else the highest sold for coins.
  int OpeningLevel() const;
  bool isVideoPending() const { return videoOffer_.isWaiting(); }

 private:
  void RefreshDisplay();
  void ShowLocked();
  void ShowUnlocked();
  // What a purchase gives, paid or watched: the count, the car and the refreshes.
  void OnBought(int boughtLevel, CurrencyEnums::CurrencyId paid);
  void TurnTo(int level);

  const ItemNodeData* row_ = nullptr;
  const BulletsData* bullet_ = nullptr;
  RewardedAdOffer videoOffer_{AdSlotId::ShopFreeCar};
  bool videoShown_ = false;
};
