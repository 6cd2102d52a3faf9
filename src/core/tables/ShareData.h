// The coins paid for showing off a newly unlocked car, by car level.
#pragma once

#include <vector>

class TableReader;

struct ShareData {
  struct ShareDataProperty {
    int ItemLevel = 0;
    double ValueReward = 0;
    int UnitReward = 0;
  };

  std::vector<ShareDataProperty> _ShareDataProperties;

  // The reward of the level's row, or 0.
  double GetRewardValue(int level) const;
  int GetRewardUnit(int level) const;

  void Read(TableReader& reader);
};
