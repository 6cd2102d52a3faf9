// The wave levels of a battle level: per wave level its sub-waves (one enemy kind each) and
// how many enemies may be on screen. The last wave level is the boss wave.
#pragma once

#include <vector>

#include "core/EnemyEnums.h"

class TableReader;

struct WaveProperty {
  // Sub-wave number, from 1.
  int WaveIndex = 0;
  EnemyEnums::EnemyId EnemyId = EnemyEnums::EnemyId::None;
  int TotalEnemyAmount = 0;
  bool IsIncreaseEachLevelRound = false;
};

struct WaveEnemyData {
  int WaveLevel = 0;
  std::vector<WaveProperty> wave_properties;
  int MaxEnemyOnScreen = 0;

  // The sub-wave `index`; failing that the last one when `index` is above it, else the first.
  // Null only when there are none (which loading refuses).
  const WaveProperty* GetWave(int index) const;
  // True when `index` is past the last sub-wave.
  bool IsLastWave(int index) const;
};

struct WaveEnemyDataGroup {
  std::vector<::WaveEnemyData> WaveEnemyData;

  // The wave level `index_level`, by the same rule as the sub-waves.
  const ::WaveEnemyData* GetData(int index_level) const;
  // True when `index_level` is past the last wave level: the battle level is won.
  bool IsLastedLevel(int index_level) const;

  void Read(TableReader& reader);
};
