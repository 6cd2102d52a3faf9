// The bars the shop shows per car level: speed, earning and damage as fills from 0 to 1.
#pragma once

#include <vector>

class TableReader;

struct ItemShopDetail {
  struct ItemShopProperty {
    int Level = 0;
    float Speed = 0;
    float Earning = 0;
    float Damage = 0;
  };

  std::vector<ItemShopProperty> _ItemShopProperties;

  // The row of the level, or the last row for a level above it; null otherwise.
  const ItemShopProperty* GetItem(int item_level) const;
  // The column of the level's own row, or 0.
  float GetSpeed(int item_level) const;
  float GetEarning(int item_level) const;
  float GetDamage(int item_level) const;

  void Read(TableReader& reader);
};
