// The currencies that prices and payments name.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

// Numbers the currencies and gives each its table name for ParseEnumName and EnumName. There is no
// "none" entry: a zero-initialised id reads as Diamonds, so an absent currency has to be expressed
// some other way.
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

template <>
struct EnumText<CurrencyEnums::CurrencyId> {
  using CurrencyId = CurrencyEnums::CurrencyId;
  static constexpr std::array<std::pair<std::string_view, CurrencyId>, 6> Names{{
      {"Diamonds", CurrencyId::Diamonds},
      {"Coca", CurrencyId::Coca},
      {"Cash", CurrencyId::Cash},
      {"Ads", CurrencyId::Ads},
      {"Lock", CurrencyId::Lock},
      {"Garage", CurrencyId::Garage},
  }};
};
