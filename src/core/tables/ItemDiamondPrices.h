// The diamond price of a car by level (shop unlocks, boost prices).
#pragma once

#include <vector>

class TableReader;

struct ItemDiamondPrices {
  struct PriceProperty {
    int Level = 0;
    int Price = 0;
  };

  std::vector<PriceProperty> _Prices;

  // The diamonds of the level, or -1 when it has no row.
  int GetPrice(int level) const;

  void Read(TableReader& reader);
};
