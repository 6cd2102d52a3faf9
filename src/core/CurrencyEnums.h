// The currencies that prices and payments name.
#pragma once

struct CurrencyEnums {
  enum class CurrencyId : int {
    Diamonds = 0,
    Coca = 1,
    Cash = 2,
    Ads = 3,
    Lock = 4,
    Garage = 5,
  };
};
