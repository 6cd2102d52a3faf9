// A shop badge's watch on one price: armed when the shop closes (always when the coins fall
// short of the price, else on a coin toss), it fires once when the coins come to cover it.
#pragma once

#include "economy/ShopPrices.h"

class PriceNotice {
 public:
  void Arm(ShopAmount price);
  // True once, at the first call that finds the armed price covered by the coins.
  bool Check();
  bool armed() const { return armed_; }
  ShopAmount price() const { return price_; }

 private:
  ShopAmount price_;
  bool armed_ = false;
};
