// The equipment abilities on sale: per ability its currency, gain per level and price curve.
#pragma once

#include <vector>

#include "core/CurrencyEnums.h"
#include "core/EquipmentEnums.h"

class RowReader;
class TableReader;

struct EquipmentData {
  EquipmentEnums::AbilityId AbilityId = EquipmentEnums::AbilityId::None;
  CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
  // Percent gained per level bought.
  float UpgradeValue = 0;
  float Price = 0;
  int PriceUnit = 0;
  // Price factor per level already bought.
  float PriceCoefficient = 0;
  int UpgradeFromLevel = 0;
  // Highest level; 0 or less means no limit.
  int MaxLevel = 0;

  static EquipmentData FromRow(RowReader& row);
  // A file that holds this one record.
  void Read(TableReader& reader);
};

struct EquipmentGroupData {
  std::vector<EquipmentData> _EquipmentData;

  // The row of the ability, or null.
  const EquipmentData* GetData(EquipmentEnums::AbilityId id) const;
  // The row at `index`, or null.
  const EquipmentData* GetData(int index) const;
  int GetSize() const;

  void Read(TableReader& reader);
};
