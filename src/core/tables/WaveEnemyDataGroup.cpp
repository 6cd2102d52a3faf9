// Wave table.
#include "core/tables/WaveEnemyDataGroup.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Holds levels of enemy waves in two tiers: the group finds a level's data, and that data finds a
// sub-wave, both with the same fallback to the last or first row. Read makes both tiers count from
// 1 without gaps, so an index above the table gets the last row and one below 1 the first.
const WaveProperty* WaveEnemyData::GetWave(int index) const {
  return FindLevelKeyed(wave_properties, index, &WaveProperty::WaveIndex);
}

// True once the index has passed the last sub-wave: with sub-waves 1 to 5, 5 gives false and 6
// gives true.
bool WaveEnemyData::IsLastWave(int index) const {
  return wave_properties.empty() || wave_properties.back().WaveIndex < index;
}

const WaveEnemyData* WaveEnemyDataGroup::GetData(int index_level) const {
  // The leading :: names the struct, which the member of the same name hides inside this class.
  return FindLevelKeyed(WaveEnemyData, index_level, &::WaveEnemyData::WaveLevel);
}

bool WaveEnemyDataGroup::IsLastedLevel(int index_level) const {
  return WaveEnemyData.empty() || WaveEnemyData.back().WaveLevel < index_level;
}

void WaveEnemyDataGroup::Read(TableReader& reader) {
  WaveEnemyData = reader.ReadRows<::WaveEnemyData>("WaveEnemyData", [](RowReader& row) {
    ::WaveEnemyData wave;
    wave.WaveLevel = row.Int("WaveLevel");
    wave.wave_properties = row.Rows<WaveProperty>("wave_properties", [](RowReader& sub) {
      WaveProperty property;
      property.WaveIndex = sub.Int("WaveIndex");
      property.EnemyId = sub.Enum<EnemyEnums::EnemyId>("EnemyId");
      property.TotalEnemyAmount =
          TableRules::AtLeast(sub, "TotalEnemyAmount", sub.Int("TotalEnemyAmount"), 0);
      property.IsIncreaseEachLevelRound = sub.Bool("IsIncreaseEachLevelRound");
      if (!sub.Failed() && property.EnemyId == EnemyEnums::EnemyId::None) {
        sub.Fail("EnemyId", "a sub-wave needs an enemy kind");
      }
      return property;
    });
    // Without this check GetWave could return null for a loaded level.
    if (!row.Failed() && wave.wave_properties.empty()) {
      row.Fail("wave_properties", "expected at least one sub-wave");
    }
    // Checked here rather than through CheckSequence, which would report the sub-wave's position
    // as the table row.
    for (std::size_t i = 0; !row.Failed() && i < wave.wave_properties.size(); ++i) {
      if (wave.wave_properties[i].WaveIndex != static_cast<int>(i) + 1) {
        row.Fail("wave_properties[" + std::to_string(i + 1) + "].WaveIndex",
                 "expected " + std::to_string(i + 1) + " (sub-waves count from 1 without gaps)");
      }
    }
    wave.MaxEnemyOnScreen =
        TableRules::Positive(row, "MaxEnemyOnScreen", row.Int("MaxEnemyOnScreen"));
    return wave;
  });
  TableRules::Levels(reader, WaveEnemyData, &::WaveEnemyData::WaveLevel, "WaveLevel", 1);
}
