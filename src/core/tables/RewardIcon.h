// Icons of the reward kinds shown on reward badges.
#pragma once

#include <string>
#include <vector>

#include "core/RewardEnums.h"

class TableReader;

struct RewardIcon {
  struct RewardIconProperty {
    RewardEnums::RewardId Id = RewardEnums::RewardId::X5RewardCoins;
    std::string Icon;
  };

  std::vector<RewardIconProperty> _RewardIconProperties;

  // Null when the reward kind has no row.
  const std::string* GetIcon(RewardEnums::RewardId id) const;

  void Read(TableReader& reader);
};
