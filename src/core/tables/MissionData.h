// Mission design records: per mission id its steps, each with a target and rewards, and the
// icon of every id.
#pragma once

#include <string>
#include <vector>

#include "core/EnumText.h"
#include "core/MissionEnums.h"
#include "core/RewardEnums.h"

class TableReader;

template <>
struct EnumText<MissionEnums::MissionId> {
  using MissionId = MissionEnums::MissionId;
  static constexpr std::array<std::pair<std::string_view, MissionId>, 11> Names{{
      {"None", MissionId::None},
      {"Merge", MissionId::Merge},
      {"GetBonus", MissionId::GetBonus},
      {"Tutorial", MissionId::Tutorial},
      {"ReachLevel", MissionId::ReachLevel},
      {"Spin", MissionId::Spin},
      {"ReachItems", MissionId::ReachItems},
      {"UpgradeItem", MissionId::UpgradeItem},
      {"BuyItem", MissionId::BuyItem},
      {"TapOnItem", MissionId::TapOnItem},
      {"TapOnBox", MissionId::TapOnBox},
  }};
};

struct MissionData {
  struct MissionReward {
    RewardEnums::RewardId RewardId = RewardEnums::RewardId::X5RewardCoins;
    int Value = 0;
    int Unit = 0;
  };

  struct MissionProperty {
    int Level = -1;  // the step, from 0; -1 marks "no such step"
    int PlayerLevelUnlock = 0;
    int QuantityTarget = 0;
    int LevelTarget = 0;
    std::vector<MissionReward> _MissionReward;
  };

  MissionEnums::MissionId _MissionId = MissionEnums::MissionId::None;
  std::vector<MissionProperty> _MissionProperties;  // ordered by Level

  // The step with that Level, or an empty property with Level -1.
  MissionProperty GetMissionProperty(int level) const;
  // Past the last step (true for a record without steps).
  bool IsMaxLevel(int level) const;
};

// The id-to-sprite table of the mission rows and the HUD banner.
struct MissionIcon {
  struct Entry {
    MissionEnums::MissionId Id = MissionEnums::MissionId::None;
    std::string Icon;
  };
  std::vector<Entry> Icons;

  // The first sprite of the id, or null.
  const std::string* GetIcon(MissionEnums::MissionId id) const;
};

// The file MissionData.json: the daily missions listed in the panel, further missions that
// are counted but not listed, and the icons.
struct MissionTable {
  std::vector<::MissionData> DailyQuest;
  std::vector<::MissionData> MissionData;
  ::MissionIcon MissionIcon;

  void Read(TableReader& reader);
};
