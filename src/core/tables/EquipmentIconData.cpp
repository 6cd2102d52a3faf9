// Equipment icon table.
#include "core/tables/EquipmentIconData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Loads one icon name per ability and keeps the rows in file order. A caller can walk the table
// with GetSize and GetId and pass each id to GetIcon, which searches by id and not by position.
// The returned pointer leads into the table and ends with the next Read.
const std::string* EquipmentIconData::GetIcon(EquipmentEnums::AbilityId id) const {
  const EquipmentIconProperty* row =
      FindRow(_EquipmentIconProperties, id, &EquipmentIconProperty::Id);
  return row != nullptr ? &row->Icon : nullptr;
}

// None also answers a negative index, so the caller needs no bounds check of its own.
EquipmentEnums::AbilityId EquipmentIconData::GetId(int index) const {
  if (index < 0 || index >= GetSize()) return EquipmentEnums::AbilityId::None;
  return _EquipmentIconProperties[static_cast<std::size_t>(index)].Id;
}

int EquipmentIconData::GetSize() const { return static_cast<int>(_EquipmentIconProperties.size()); }

void EquipmentIconData::Read(TableReader& reader) {
  _EquipmentIconProperties =
      reader.ReadRows<EquipmentIconProperty>("_EquipmentIconProperties", [](RowReader& row) {
        EquipmentIconProperty property;
        property.Id = row.Enum<EquipmentEnums::AbilityId>("Id");
        property.Icon = TableRules::Icon(row, "Icon");
        return property;
      });
  TableRules::Unique(reader, _EquipmentIconProperties, &EquipmentIconProperty::Id, "Id");
}
