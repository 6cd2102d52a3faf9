// The odds of the car levels a box holds, per highest unlocked car level (one table for
// reward boxes, one for bought and free boxes).
#pragma once

#include <vector>

class TableReader;

struct RandomReward {
  struct RewardDetail {
    int ItemLevel = 0;
    // Weight of this car level in the draw.
    int Percent = 0;
  };

  struct RewardProperty {
    // The highest unlocked car level the row applies to.
    int Level = 0;
    std::vector<RewardDetail> Details;
  };

  std::vector<RewardProperty> _RewardProperties;

  // A car level drawn with the weights of the row of `level` (the last row for a level above
  // the table). 1 when no row applies. Draws from the game's one random source.
  int GetRandomItemLevel(int level) const;

  void Read(TableReader& reader);
};
