// The prize record of a wheel sector (a reward with a draw weight) and a wheel's table of
// them with the weighted draw, shared by the lucky wheel and the red-pack wheel.
#pragma once

#include <string>
#include <vector>

#include "core/tables/RewardData.h"

struct WheelLuckyProperty : GameRewardProperty {
  // Draw weight.
  int Percent = 0;
};

struct WheelLuckyData {
  std::vector<WheelLuckyProperty> _WheelLuckyProperties;

  int GetSize() const { return static_cast<int>(_WheelLuckyProperties.size()); }
  std::vector<WheelLuckyProperty>& GetWheelData() { return _WheelLuckyProperties; }
  // Getters by position; a position past the end gives an empty text or None.
  std::string GetIcon(int index) const;
  std::string GetName(int index) const;
  std::string GetDescription(int index) const;
  ClaimRewardType GetItemType(int index) const;
  int GetIndex(int index) const;

  // Weighted draw: r uniform in [0, total weight); the first entry whose running sum of
  // weights passes r wins; with no winner (total 0) the largest weight wins, the first on
  // ties. Nothing from an empty table.
  const WheelLuckyProperty* GetRandomReward() const;
};
