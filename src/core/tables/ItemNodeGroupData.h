// The car table: one row per car level with its prices, earnings, experience and growth factors.
#pragma once

#include <vector>

#include "core/PoolEnums.h"

class TableReader;

struct ItemNodeData {
  PoolEnums::PoolId ItemPoolId = PoolEnums::PoolId::None;
  int Level = 0;
  // Seconds per earning cycle, also the lap time on the moving lane.
  float PerCircleTime = 0;
  float ProfitPerSec = 0;
  int ProfitPerSecUnit = 0;
  // Experience granted when a merge creates a car of this level.
  int Exp = 0;
  float Prices = 0;
  int PricesUnit = 0;
  float PricesUpgrade = 0;
  int PricesUnitUpgrade = 0;
  // Growth of the buy price per car of this level bought.
  float PricesCoefficient = 0;
  // Growth of the upgrade price per upgrade bought.
  float PriceUpgradeCoefficient = 0;
  // Growth of the profit per upgrade bought.
  float ProfitPerUpgradeCoefficient = 0;
  int BuyFromLevel = 0;
};

struct ItemNodeGroupData {
  std::vector<ItemNodeData> _ItemNodeDatas;

  // The row of `level`; a level without a row resolves to the first row (null only when the
  // table is empty), so a saved car of an unknown level still shows as a car.
  const ItemNodeData* GetDataItemWithLevel(int level) const;
  // The row at `index`, or null past the end.
  const ItemNodeData* GetDataWithIndex(int index) const;
  int GetMaxLevel() const;
  int GetSize() const;

  void Read(TableReader& reader);
};
