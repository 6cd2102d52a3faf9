// Car icons by level (one table for the board, one for the moving lane).
#pragma once

#include <string>
#include <vector>

class TableReader;

struct ItemNodeImage {
  struct ItemImageProperty {
    int Level = 0;
    std::string Icon;
  };

  std::vector<ItemImageProperty> _Item;

  // Null when the level has no row.
  const std::string* GetIcon(int level) const;

  void Read(TableReader& reader);
};
