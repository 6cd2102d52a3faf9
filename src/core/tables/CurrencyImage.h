// Icons of the currencies.
#pragma once

#include <string>
#include <vector>

#include "core/CurrencyEnums.h"

class TableReader;

struct CurrencyImage {
  struct CurrencyProperty {
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Diamonds;
    std::string IconCurrency;
  };

  std::vector<CurrencyProperty> _CurrencyProperties;

  // Null when the currency has no row.
  const std::string* GetIconCurrency(CurrencyEnums::CurrencyId id) const;

  void Read(TableReader& reader);
};
