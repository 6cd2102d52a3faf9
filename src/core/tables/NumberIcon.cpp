// Level badge table.
#include "core/tables/NumberIcon.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Maps a number to the name of its badge icon. The ids go through the same rule as the car levels
// in the other tables, so they have to follow the car table's levels.
const std::string* NumberIcon::GetIcon(int id) const {
  const NumberProperty* row = FindRow(number_properties, id, &NumberProperty::id);
  return row != nullptr ? &row->icon : nullptr;
}

void NumberIcon::Read(TableReader& reader) {
  number_properties = reader.ReadRows<NumberProperty>("number_properties", [](RowReader& row) {
    NumberProperty property;
    property.id = row.Int("id");
    property.icon = TableRules::Icon(row, "icon");
    return property;
  });
  TableRules::CarLevels(reader, number_properties, &NumberProperty::id, "id");
}
