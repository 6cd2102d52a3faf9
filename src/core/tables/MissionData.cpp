// Mission table.
#include "core/tables/MissionData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Loads the mission records and answers questions about their steps and icons. MissionTable::Read
// reads two mission lists through the same helpers, which nest as the data does: missions, then
// steps, then rewards. Rules that span several records run after those records are read. A step is
// returned as a copy, so it stays valid after a reload, and its Level of -1 tells the caller that
// there is no such step.
MissionData::MissionProperty MissionData::GetMissionProperty(int level) const {
  if (const MissionProperty* row = FindRow(_MissionProperties, level, &MissionProperty::Level)) {
    return *row;
  }
  return MissionProperty{};
}

// With steps 0, 1 and 2, level 2 is still a step and 3 is past the end. This relies on the step
// order that ReadMissions enforces.
bool MissionData::IsMaxLevel(int level) const {
  return _MissionProperties.empty() || level > _MissionProperties.back().Level;
}

const std::string* MissionIcon::GetIcon(MissionEnums::MissionId id) const {
  const Entry* row = FindRow(Icons, id, &Entry::Id);
  return row != nullptr ? &row->Icon : nullptr;
}

namespace {

MissionData::MissionReward ReadReward(RowReader& row) {
  MissionData::MissionReward reward;
  reward.RewardId = row.Enum<RewardEnums::RewardId>("RewardId");
  // Missions pay coins, diamonds, boosts and boxes only.
  if (!row.Failed() && static_cast<int>(reward.RewardId) > 4) {
    // The test above compares enum numbers, so it holds only while these five rewards are numbered
    // up to 4 and all others above it.
    row.Fail("RewardId", "missions pay X5RewardCoins, Diamonds, SpeedUp, Box or Cash only");
  }
  reward.Value = TableRules::Positive(row, "Value", row.Int("Value"));
  reward.Unit = TableRules::Unit(row, "Unit", row.Int("Unit"));
  return reward;
}

MissionData::MissionProperty ReadProperty(RowReader& row) {
  MissionData::MissionProperty property;
  // The lower limit of 0 keeps a loaded step apart from the -1 that marks a missing one.
  property.Level = TableRules::AtLeast(row, "Level", row.Int("Level"), 0);
  property.PlayerLevelUnlock = row.Int("PlayerLevelUnlock");
  property.QuantityTarget = TableRules::Positive(row, "QuantityTarget", row.Int("QuantityTarget"));
  property.LevelTarget = row.Int("LevelTarget");
  property._MissionReward = row.Rows<MissionData::MissionReward>("_MissionReward", ReadReward);
  return property;
}

std::vector<MissionData> ReadMissions(RowReader& root, std::string_view field) {
  std::vector<MissionData> missions = root.Rows<MissionData>(field, [](RowReader& row) {
    MissionData mission;
    mission._MissionId = row.Enum<MissionEnums::MissionId>("_MissionId");
    // None is a name the enum reader accepts, so it has to be refused separately.
    if (!row.Failed() && mission._MissionId == MissionEnums::MissionId::None) {
      row.Fail("_MissionId", "must name a mission");
    }
    mission._MissionProperties =
        row.Rows<MissionData::MissionProperty>("_MissionProperties", ReadProperty);
    // Steps are looked up by Level and "past the last" is judged by the last one.
    for (std::size_t i = 0; !row.Failed() && i < mission._MissionProperties.size(); ++i) {
      // Steps 0, 1, 3 fail at the third one, where 2 was due. A mission without steps passes and
      // counts as past its last step from the start.
      if (mission._MissionProperties[i].Level != static_cast<int>(i)) {
        row.Fail("_MissionProperties", "steps must run 0, 1, 2, ... in order");
      }
    }
    return mission;
  });
  // Lookups take the first record of an id, so a repeated id would hide the later one.
  for (std::size_t i = 0; !root.Failed() && i < missions.size(); ++i) {
    // Each record is compared with those before it. If the third repeats the first, i is 2 and j
    // is 0, and the message names record 1.
    for (std::size_t j = 0; j < i; ++j) {
      if (missions[i]._MissionId == missions[j]._MissionId) {
        root.Fail(field, "repeats the mission of record " + std::to_string(j + 1));
        break;
      }
    }
  }
  return missions;
}

}  // namespace

void MissionTable::Read(TableReader& reader) {
  reader.ReadRecord([this](RowReader& root) {
    DailyQuest = ReadMissions(root, "DailyQuest");
    // The mission panel and its daily countdown need at least one mission of the day.
    if (!root.Failed() && DailyQuest.empty())
      root.Fail("DailyQuest", "expected at least one mission");
    MissionData = ReadMissions(root, "MissionData");
    // One live mission per id: a further mission with a daily mission's id would never count.
    for (std::size_t i = 0; !root.Failed() && i < MissionData.size(); ++i) {
      if (FindRow(DailyQuest, MissionData[i]._MissionId, &MissionData::_MissionId)) {
        root.Fail("MissionData", "record " + std::to_string(i + 1) + " repeats a daily mission");
      }
    }
    MissionIcon.Icons = root.Rows<MissionIcon::Entry>("MissionIcon", [](RowReader& row) {
      MissionIcon::Entry entry;
      entry.Id = row.Enum<MissionEnums::MissionId>("Id");
      entry.Icon = TableRules::Icon(row, "Icon");
      return entry;
    });
  });
}
