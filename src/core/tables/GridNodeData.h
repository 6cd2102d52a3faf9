// The price of each board cell by level; kept with the design data, read by no feature.
#pragma once

#include <vector>

class TableReader;

struct GridNodeData {
  struct GridNodeProperty {
    int Level = 0;
    float Price = 0;
    int PriceUnit = 0;
  };

  std::vector<GridNodeProperty> _GridNodeProperties;

  void Read(TableReader& reader);
};
