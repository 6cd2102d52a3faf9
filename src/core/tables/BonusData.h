// The bonus currencies that appear on screen: their odds, quantities and icons.
#pragma once

#include <string>
#include <vector>

#include "core/BonusEnums.h"

class TableReader;

struct BonusData {
  struct BonusProperty {
    BonusEnums::BonusId BonusId = BonusEnums::BonusId::None;
    int quantity = 0;
    std::string Icon;
    // Weight in the draw.
    int Percents = 0;
  };

  std::vector<BonusProperty> _BonusProperties;

  // Draws r in [0, sum of weights) and takes the first row whose running sum is at least r
  // (so a first row of weight 0 wins at r = 0); a uniformly random row when none qualifies.
  // None for a table without rows.
  BonusEnums::BonusId GetRandomBonus() const;
  // The quantity of the row with that id, or of a uniformly random row when none has it.
  int GetQuantity(BonusEnums::BonusId id) const;
  // Null when no row has that id.
  const std::string* GetIcon(BonusEnums::BonusId id) const;

  void Read(TableReader& reader);
};
