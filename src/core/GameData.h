// Every design table of the game. GameTables is the loaded set: read once from the table
// folder before any scene starts, so that bad data stops the start-up. GameData is the scene's
// single instance that managers read the tables through.
#pragma once

#include <filesystem>
#include <optional>

#include "core/Singleton.h"
#include "core/tables/ItemNodeGroupData.h"
#include "core/tables/LevelData.h"
#include "core/tables/TableError.h"
#include "core/tables/Unit.h"

struct GameTables {
  // Reads every table file of `directory`. On the first fault nothing is changed and the
  // fault is returned (the caller stops the start-up with its message).
  std::optional<TableError> Load(const std::filesystem::path& directory);

  ::ItemNodeGroupData ItemDataGroup;
  ::LevelData LevelData;

  // Tables that other managers hold references to.
  ::Unit Unit;
};

class GameData : public Singleton<GameData>, public GameTables {
 public:
  GameData() = default;
  explicit GameData(GameTables tables) : GameTables(std::move(tables)) {}

  bool isPause = false;
};
