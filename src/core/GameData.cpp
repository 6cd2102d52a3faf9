// Loading of the design tables, and the equipment queries over the stored upgrade levels.
#include "core/GameData.h"

#include <limits>

#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Reads one file into `table`; false (with `error` set) on its first fault.
template <class Table>
bool ReadTable(const std::filesystem::path& directory, const char* file, Table& table,
               std::optional<TableError>& error) {
  // An earlier fault makes this call do nothing, so Load can list its reads without testing each
  // result, and the error that comes out is the first one met.
  if (error) return false;
  TableReader reader(directory / file);
  table.Read(reader);
  if (!reader.Failed()) return true;
  error = reader.Error();
  return false;
}

// A level that opens more cells than the board has would leave cars without a cell.
void CheckFitsBoard(const std::filesystem::path& file, const LevelData& levels, int boardCells,
                    std::optional<TableError>& error) {
  // After a failed read the levels may be incomplete, and the first fault must not be overwritten.
  if (error) return;
  const auto& rows = levels._LevelProperties;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].MaxItem <= boardCells) continue;
    // Rows are reported counting from 1: with 15 board cells, a third row asking for 16 has i = 2
    // and is reported as row 3. With the default limit, the largest int, no row can fail.
    error = TableError{file.generic_string(), static_cast<int>(i) + 1, "MaxItem",
                       std::to_string(rows[i].MaxItem) + " cells do not fit on the board's " +
                           std::to_string(boardCells)};
    return;
  }
}

// The login calendar pays seven days and an extra reward with the seventh.
void CheckCalendar(const std::filesystem::path& file, const RewardData& rewards,
                   std::optional<TableError>& error) {
  if (error) return;
  constexpr int kEntries = 8;
  for (int index = 0; index < kEntries; ++index) {
    if (rewards.GetRewardData(index)) continue;
    // A missing entry has no row of its own, so the fault points one past the last: with seven
    // rows present it names row 8.
    error = TableError{file.generic_string(),
                       static_cast<int>(rewards._CurrencyProperties.size()) + 1, "Index",
                       "missing " + std::to_string(index) +
                           " (the calendar needs indexes 0 to 6 for its days and 7 for the "
                           "extra reward)"};
    return;
  }
}

}  // namespace

// Everything is read into a local set that replaces this one only at the end, so a fault in any
// table leaves the current tables as they were.
std::optional<TableError> GameTables::Load(const std::filesystem::path& directory, int boardCells) {
  GameTables t;
  std::optional<TableError> e;
  const auto& d = directory;
  // The unit texts first: every amount of the other tables must have a text.
  ReadTable(d, "Unit.json", t.Unit, e);
  // The unit limit is static and outlives this call. The destructor lifts it again on each way
  // out, the early return and an exception included, so it cannot restrict a later read.
  struct UnitRange {
    ~UnitRange() { TableRules::largestUnit = std::numeric_limits<int>::max(); }
  } unitRange;
  // Units count from 0, so five unit rows give a limit of 4. This has to be set before the reads
  // below, which are checked against it.
  if (!e) TableRules::largestUnit = static_cast<int>(t.Unit._UnitProperties.size()) - 1;
  ReadTable(d, "CurrencyImage.json", t.CurrencyIcon, e);
  ReadTable(d, "ItemNodeGroupData.json", t.ItemDataGroup, e);
  ReadTable(d, "GridNodeData.json", t.GridNodeData, e);
  ReadTable(d, "ItemMoving.json", t.ItemMoving, e);
  ReadTable(d, "ItemNodeIdleImage.json", t.ItemNodeIdleImage, e);
  ReadTable(d, "EquipmentGroupData.json", t.EquipmentData, e);
  ReadTable(d, "EquipmentIconData.json", t.EquipmentIconData, e);
  ReadTable(d, "EquipmentImage.json", t.EquipmentImage, e);
  ReadTable(d, "MultiRewardData.json", t.MultiRewardData, e);
  ReadTable(d, "ItemShopDetail.json", t.ItemShopDetail, e);
  ReadTable(d, "ItemDiamondPrices.json", t.ItemDiamondPrices, e);
  ReadTable(d, "BoostData.json", t.BoostData, e);
  ReadTable(d, "NumberIcon.json", t.NumberIcon, e);
  ReadTable(d, "RewardLevelup.json", t.RewardLevelup, e);
  ReadTable(d, "LevelData.json", t.LevelData, e);
  // Runs straight after its own table's read, so a level that is too large is reported ahead of
  // faults in later files.
  CheckFitsBoard(d / "LevelData.json", t.LevelData, boardCells, e);
  ReadTable(d, "BulletDataGroup.json", t.BulletsData, e);
  ReadTable(d, "WeaponData.json", t.WeaponData, e);
  ReadTable(d, "EnemyData.json", t.EnemyData, e);
  ReadTable(d, "WaveEnemyDataGroup.json", t.WaveEnemyDataGroup, e);
  ReadTable(d, "DayLoginReward.json", t.DayLoginReward, e);
  CheckCalendar(d / "DayLoginReward.json", t.DayLoginReward, e);
  ReadTable(d, "GameItemsIcon.json", t.ItemIcon, e);
  ReadTable(d, "RandomReward.json", t.RandomReward, e);
  ReadTable(d, "RandomTouchBox.json", t.RandomTouchBox, e);
  ReadTable(d, "RewardIcon.json", t.RewardIcon, e);
  ReadTable(d, "BonusData.json", t.BonusData, e);
  ReadTable(d, "CurrencyData.json", t.CurrencyData, e);
  ReadTable(d, "OfflineData.json", t.OfflineData, e);
  ReadTable(d, "ShareData.json", t.ShareData, e);
  ReadTable(d, "BoxData.json", t.BoxData, e);
  ReadTable(d, "ColorData.json", t.ColorData, e);
  ReadTable(d, "MissionData.json", t.Missions, e);
  ReadTable(d, "WheelLuckyData.json", t.WheelLuckyData, e);
  ReadTable(d, "ShootingModeData.json", t.ShootingModeData, e);
  if (e) return e;
  *this = std::move(t);
  return std::nullopt;
}

float GameData::GetEquipmentPercents(EquipmentEnums::AbilityId id) const {
  // The leading :: is needed because the member EquipmentData hides the type of the same name.
  const ::EquipmentData* row = EquipmentData.GetData(id);
  if (row == nullptr) return 0;
  // An UpgradeValue of 0.1 at stored level 3 gives 0.3; level 0 gives no bonus.
  return row->UpgradeValue *
         static_cast<float>(PlayerData::GetEquipmentUpgrade(static_cast<int>(id)));
}

// Both outputs are overwritten, whatever the caller passed in. The product starts at unit 0 and
// FixUnit then normalises the pair; without a table row it starts from zero.
void GameData::GetProfit(EquipmentEnums::AbilityId id, double& value, int& unit) const {
  value = GetEquipmentPercents(id);
  unit = 0;
  Helper::FixUnit(value, unit);
}
