// Loading of the design tables.
#include "core/GameData.h"

#include "core/tables/TableReader.h"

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

std::optional<TableError> GameTables::Load(const std::filesystem::path& directory) {
  GameTables loaded;
  std::optional<TableError> error;
  if (!ReadTable(directory, "ItemNodeGroupData.json", loaded.ItemDataGroup, error) ||
      !ReadTable(directory, "LevelData.json", loaded.LevelData, error) ||
      !ReadTable(directory, "Unit.json", loaded.Unit, error)) {
    return error;
  }
  *this = std::move(loaded);
  return std::nullopt;
}
