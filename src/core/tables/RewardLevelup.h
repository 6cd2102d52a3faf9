// What a new player level pays: diamonds and coins.
#pragma once

#include <vector>

class TableReader;

struct RewardLevelup {
  struct RewardLevelUpProperty {
    int Level = 0;
    int diamond_reward = 0;
    float coins_reward = 0;
    int coins_unit_reward = 0;
  };

  std::vector<RewardLevelUpProperty> RewardLevelUpProperties;

  // The row of the level, else the last row; null only for a table without rows.
  const RewardLevelUpProperty* GetReward(int level) const;

  void Read(TableReader& reader);
};
