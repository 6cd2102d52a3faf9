// Texts and checks the shop's views share: amounts, earnings and damage as the rows show
// them, whether a balance covers a price, and the refresh a payment of a currency posts.
#pragma once

#include <string>

#include "core/CurrencyEnums.h"
#include "economy/ShopPrices.h"
#include "platform/math.h"
#include "platform/node.h"

struct ShopTexts {
  // The unknown-level placeholder of names, prices, earnings and damage.
  static constexpr const char* kHidden = "????";

  static std::string Price(ShopAmount amount);
  static std::string Earning(ShopAmount amount);
  static std::string Damage(ShopAmount amount);
  // "-{0}%" with two decimals, or empty when there is no discount.
  static std::string Discount(double fraction);

  // Whether the balance of `currency` covers the price: diamonds are whole (the price is
  // truncated); Ads always; Lock and unknown ids never.
  static bool Covers(CurrencyEnums::CurrencyId currency, ShopAmount price);
  // The world point under a widget, where the board's effects play.
  static platform::Vec3 WorldOf(const platform::Node& widget);
  // Posts the counter refresh of a currency that was paid.
  static void PostPaid(const void* sender, CurrencyEnums::CurrencyId currency);
};
