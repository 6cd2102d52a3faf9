// Loading of the design tables.
#include "core/GameData.h"

#include "core/tables/TableReader.h"

GameData* GameData::Instance = nullptr;

GameData::GameData() {
  if (Instance == nullptr) Instance = this;
}

GameData::~GameData() {
  if (Instance == this) Instance = nullptr;
}

namespace {

// Reads one file into `table`; false (with `error` set) on its first fault.
template <class Table>
bool ReadTable(const std::filesystem::path& directory, const char* file, Table& table,
               std::optional<TableError>& error) {
  TableReader reader(directory / file);
  table.Read(reader);
  if (!reader.Failed()) return true;
  error = reader.Error();
  return false;
}

}  // namespace

std::optional<TableError> GameData::Load(const std::filesystem::path& directory) {
  std::optional<TableError> error;
  ::ItemNodeGroupData itemDataGroup;
  ::LevelData levelData;
  ::Unit unit;
  if (!ReadTable(directory, "ItemNodeGroupData.json", itemDataGroup, error) ||
      !ReadTable(directory, "LevelData.json", levelData, error) ||
      !ReadTable(directory, "Unit.json", unit, error)) {
    return error;
  }
  ItemDataGroup = std::move(itemDataGroup);
  LevelData = std::move(levelData);
  Unit = std::move(unit);
  return std::nullopt;
}
