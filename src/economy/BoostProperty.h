// One offer of the boost shop: earnings of a number of days at once, for diamonds.
#pragma once

#include "core/tables/BoostData.h"
#include "platform/node.h"
#include "platform/widgets.h"

class BoostProperty : public platform::Behaviour {
 public:
  platform::Text* description_jump_time = nullptr;
  platform::Text* description_value_coins = nullptr;
  platform::Image* icon = nullptr;
  platform::Button* button_buy = nullptr;
  platform::Text* label_price_buy = nullptr;

  // The coins the offer pays, worked out when the shop opens.
  double profit = 0.0;
  int profit_unit = 0;
  BoostData::TimeJumpId time_jump_id = BoostData::TimeJumpId::OneDay;
  int price_buy = 0;
  const BoostData::TimeJumpProperty* boost_property = nullptr;

  // Seconds of earnings an offer pays.
  static double JumpSeconds(BoostData::TimeJumpId id);

  void Init(const BoostData::TimeJumpProperty& row);
  // The offer's coins from the current earning per second, and their text.
  void Refresh();
  // Pays the diamonds and the coins, in one save; too few diamonds pay nothing.
  void InteractBuy();
};
