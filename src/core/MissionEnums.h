// Ids of the mission bus (mission progress) and their key texts.
#pragma once

#include <string_view>

struct MissionEnums {
  enum class MissionId : int {
    None = 0,
    Merge = 1,
    GetBonus = 2,
    Tutorial = 3,
    ReachLevel = 4,
    Spin = 5,
    ReachItems = 6,
    UpgradeItem = 7,
    BuyItem = 8,
    TapOnItem = 9,
    TapOnBox = 10,
  };

  // The bus key of an id; an id outside the table raises ArgumentOutOfRangeException ("id").
  static std::string_view GetKey(MissionId id);
  // The number of ids.
  static int GetSize();
};
