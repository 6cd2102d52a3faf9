// Car table.
#include "core/tables/ItemNodeGroupData.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Loads the car table and gives out its rows by level or by position. The two lookups treat a miss
// differently: an unknown level falls back to the first row, while a bad position gives null. A
// caller that must know whether a level exists should compare the Level of the returned row with
// the one it asked for.
const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(int level) const {
  if (const ItemNodeData* row = FindRow(_ItemNodeDatas, level, &ItemNodeData::Level)) return row;
  return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.front();
}

// The index is a position from 0, not a car level.
const ItemNodeData* ItemNodeGroupData::GetDataWithIndex(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return &_ItemNodeDatas[static_cast<std::size_t>(index)];
}

// Looks at every row instead of trusting the last one, so the answer does not depend on row order;
// an empty table gives 0.
int ItemNodeGroupData::GetMaxLevel() const {
  int level = 0;
  for (const auto& row : _ItemNodeDatas) level = std::max(level, row.Level);
  return level;
}

int ItemNodeGroupData::GetSize() const { return static_cast<int>(_ItemNodeDatas.size()); }

void ItemNodeGroupData::Read(TableReader& reader) {
  _ItemNodeDatas = reader.ReadRows<ItemNodeData>("_ItemNodeDatas", [](RowReader& row) {
    ItemNodeData data;
    data.ItemPoolId = row.Enum<PoolEnums::PoolId>("ItemPoolId");
    data.Level = row.Int("Level");
    data.PerCircleTime = TableRules::Positive(row, "PerCircleTime", row.Float("PerCircleTime"));
    // An amount and its unit belong together, here and in the two price pairs below; changing one
    // column alone changes the value meant.
    data.ProfitPerSec = TableRules::Positive(row, "ProfitPerSec", row.Float("ProfitPerSec"));
    data.ProfitPerSecUnit = TableRules::Unit(row, "ProfitPerSecUnit", row.Int("ProfitPerSecUnit"));
    // Unlike the prices and the profit, experience may be 0.
    data.Exp = TableRules::AtLeast(row, "Exp", row.Int("Exp"), 0);
    data.Prices = TableRules::Positive(row, "Prices", row.Float("Prices"));
    data.PricesUnit = TableRules::Unit(row, "PricesUnit", row.Int("PricesUnit"));
    data.PricesUpgrade = TableRules::Positive(row, "PricesUpgrade", row.Float("PricesUpgrade"));
    data.PricesUnitUpgrade =
        TableRules::Unit(row, "PricesUnitUpgrade", row.Int("PricesUnitUpgrade"));
    data.PricesCoefficient =
        TableRules::Positive(row, "PricesCoefficient", row.Float("PricesCoefficient"));
    data.PriceUpgradeCoefficient =
        TableRules::Positive(row, "PriceUpgradeCoefficient", row.Float("PriceUpgradeCoefficient"));
    data.ProfitPerUpgradeCoefficient = TableRules::Positive(
        row, "ProfitPerUpgradeCoefficient", row.Float("ProfitPerUpgradeCoefficient"));
    // No range rule applies here, so code that uses the value has to cope with 0 and negative
    // numbers.
    data.BuyFromLevel = row.Int("BuyFromLevel");
    return data;
  });
  TableRules::CarLevels(reader, _ItemNodeDatas, &ItemNodeData::Level, "Level");
}
