// Every design table of the game, loaded once from the table folder before any scene starts.
// Managers read the tables through the one registered instance.
#pragma once

#include <filesystem>
#include <optional>

#include "core/tables/ItemNodeGroupData.h"
#include "core/tables/LevelData.h"
#include "core/tables/TableError.h"
#include "core/tables/Unit.h"

class GameData {
 public:
  // The instance registered first; cleared when it goes away.
  static GameData* Instance;

  GameData();
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Reads every table file of `directory`. On the first fault nothing is changed and the
  // fault is returned (the caller stops the start-up with its message).
  std::optional<TableError> Load(const std::filesystem::path& directory);

  ::ItemNodeGroupData ItemDataGroup;
  ::LevelData LevelData;
  bool isPause = false;

  // Tables that other managers hold references to.
  ::Unit Unit;
};
