// The suffixes shown after big amounts: row k carries the suffix of unit k + 1.
#pragma once

#include <string>
#include <vector>

class TableReader;

struct Unit {
  struct UnitProperty {
    int Id = 0;
    std::string Extension;
  };

  std::vector<UnitProperty> _UnitProperties;

  // The suffix of row `id`; past the end the last row's, so every larger unit shows the last
  // suffix. A negative id stands below unit 1 and has no suffix.
  const std::string& GetExtensionWithIndex(int id) const;

  void Read(TableReader& reader);
};
