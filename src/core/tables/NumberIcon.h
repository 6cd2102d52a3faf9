// The level badges shown on cars, by level.
#pragma once

#include <string>
#include <vector>

class TableReader;

struct NumberIcon {
  struct NumberProperty {
    int id = 0;
    std::string icon;
  };

  std::vector<NumberProperty> number_properties;

  // Null when the id has no row.
  const std::string* GetIcon(int id) const;

  void Read(TableReader& reader);
};
