// Player-level table.
#include "core/tables/LevelData.h"

#include <algorithm>

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Answers what a player level needs and allows, from a table checked while loading. Each getter
// has its own answer for a level without a row, so they cannot be swapped freely. The fallback
// here takes the last row as the highest, which makes row order matter.
const LevelData::LevelProperty* LevelData::GetLevelData(int level) const {
  if (const LevelProperty* row = FindRow(_LevelProperties, level, &LevelProperty::Level)) {
    return row;
  }
  if (!_LevelProperties.empty() && level > _LevelProperties.back().Level) {
    return &_LevelProperties.back();
  }
  return nullptr;
}

int LevelData::GetExpWithLevel(int level) const {
  const LevelProperty* row = FindRow(_LevelProperties, level, &LevelProperty::Level);
  return row != nullptr ? row->LevelUpExp : -1;
}

// The last row also answers for a level below the first one: with rows 1 to 50, level 0 gives the
// MaxItem of 50, where GetLevelData gives null.
int LevelData::GetMaxItemWithLevel(int level) const {
  if (const LevelProperty* row = FindRow(_LevelProperties, level, &LevelProperty::Level)) {
    return row->MaxItem;
  }
  return _LevelProperties.empty() ? 0 : _LevelProperties.back().MaxItem;
}

int LevelData::GetMaxLevel() const {
  int level = 0;
  for (const auto& row : _LevelProperties) level = std::max(level, row.Level);
  return level;
}

int LevelData::GetSize() const { return static_cast<int>(_LevelProperties.size()); }

void LevelData::Read(TableReader& reader) {
  _LevelProperties = reader.ReadRows<LevelProperty>("_LevelProperties", [](RowReader& row) {
    LevelProperty property;
    property.Level = row.Int("Level");
    // Not limited here, because the last level may hold 0 or less; the loop after the rows checks
    // the others.
    property.LevelUpExp = row.Int("LevelUpExp");
    property.MaxItem = TableRules::Positive(row, "MaxItem", row.Int("MaxItem"));
    return property;
  });
  TableRules::Levels(reader, _LevelProperties, &LevelProperty::Level, "Level", 1);
  // Every level but the last must be reachable; the last one is never left.
  for (std::size_t i = 0; !reader.Failed() && i + 1 < _LevelProperties.size(); ++i) {
    // With 3 rows only rows 1 and 2 are tested. Comparing i + 1 with the size also keeps an empty
    // table out of the loop, where size() - 1 would wrap around.
    if (_LevelProperties[i].LevelUpExp <= 0) {
      reader.Fail(static_cast<int>(i) + 1, "LevelUpExp", "must be above 0 below the last level");
    }
  }
}
