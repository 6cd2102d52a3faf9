// Equipment table.
#include "core/tables/EquipmentGroupData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// No early return after a bad field: the record comes back either way, so its values count only
// while the reader reports no failure.
EquipmentData EquipmentData::FromRow(RowReader& row) {
  EquipmentData data;
  data.AbilityId = row.Enum<EquipmentEnums::AbilityId>("AbilityId");
  data.CurrencyId = row.Enum<CurrencyEnums::CurrencyId>("CurrencyId");
  data.UpgradeValue = TableRules::AtLeast(row, "UpgradeValue", row.Float("UpgradeValue"), 0.0f);
  data.Price = TableRules::AtLeast(row, "Price", row.Float("Price"), 0.0f);
  data.PriceUnit = TableRules::Unit(row, "PriceUnit", row.Int("PriceUnit"));
  // Zero is refused here, though Price may be zero: as a factor it would wipe out the price.
  data.PriceCoefficient =
      TableRules::Positive(row, "PriceCoefficient", row.Float("PriceCoefficient"));
  data.UpgradeFromLevel = row.Int("UpgradeFromLevel");
  // 0 means no highest level.
  data.MaxLevel = TableRules::AtLeast(row, "MaxLevel", row.Int("MaxLevel"), 0);
  return data;
}

void EquipmentData::Read(TableReader& reader) {
  // Shares FromRow with the group table, so a lone record obeys the same field rules.
  reader.ReadRecord([this](RowReader& row) { *this = FromRow(row); });
}

const EquipmentData* EquipmentGroupData::GetData(EquipmentEnums::AbilityId id) const {
  return FindRow(_EquipmentData, id, &EquipmentData::AbilityId);
}

const EquipmentData* EquipmentGroupData::GetData(int index) const {
  // Tested before the cast, which would turn -1 into a huge index; with 3 rows, 0 to 2 pass.
  if (index < 0 || index >= GetSize()) return nullptr;
  return &_EquipmentData[static_cast<std::size_t>(index)];
}

int EquipmentGroupData::GetSize() const { return static_cast<int>(_EquipmentData.size()); }

void EquipmentGroupData::Read(TableReader& reader) {
  _EquipmentData = reader.ReadRows<EquipmentData>("_EquipmentData", &EquipmentData::FromRow);
  // Lookup by ability yields one row, so a duplicate would be reachable by index alone.
  TableRules::Unique(reader, _EquipmentData, &EquipmentData::AbilityId, "AbilityId");
}
