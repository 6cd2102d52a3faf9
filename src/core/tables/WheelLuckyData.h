// The lucky wheel's prize table: one row per segment, in segment order, each a reward of the
// claim path with its weight in the draw.
#pragma once

#include <string>
#include <vector>

#include "core/tables/RewardData.h"

class TableReader;

struct WheelLuckyProperty : GameRewardProperty {
  // Weight in the draw; 0 leaves the segment on the wheel but never draws it.
  int Percent = 0;
};

struct WheelLuckyData {
  std::vector<WheelLuckyProperty> _WheelLuckyProperties;

  // Getters by segment; an index past the end gives an empty text, None or 0.
  std::string GetIcon(int index) const;
  std::string GetName(int index) const;
  std::string GetDescription(int index) const;
  ClaimRewardType GetItemType(int index) const;
  int GetIndex(int index) const;
  int GetSize() const { return static_cast<int>(_WheelLuckyProperties.size()); }
  // The segment's row, or null past the end.
  const WheelLuckyProperty* GetWheelData(int index) const;

  // Rows must hold Index 0, 1, ... in order (the Index is the segment the wheel stops on)
  // and at least one segment.
  void Read(TableReader& reader);
};
