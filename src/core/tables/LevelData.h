// The player-level table: experience to leave each level and the board cells open at it.
#pragma once

#include <vector>

class TableReader;

struct LevelData {
  struct LevelProperty {
    int Level = 0;
    // Experience needed to leave this level.
    int LevelUpExp = 0;
    // Board cells open at this level.
    int MaxItem = 0;
  };

  std::vector<LevelProperty> _LevelProperties;

  // The row of `level`, or the last row for a level above the last row's; null otherwise.
  const LevelProperty* GetLevelData(int level) const;
  // LevelUpExp of the row of `level`, or -1 (a level past the table has nothing to reach).
  int GetExpWithLevel(int level) const;
  // MaxItem of the row of `level`, or of the last row when there is none (0 for no rows).
  int GetMaxItemWithLevel(int level) const;
  int GetMaxLevel() const;
  int GetSize() const;

  void Read(TableReader& reader);
};
