// Gift box look table.
#include "core/tables/BoxData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Finds a box's icon by id among the rows that Read loaded. The answer points into _BoxProperties,
// so it must not be kept across another Read.
const std::string* BoxData::GetIcon(BoxEnums::BoxId id) const {
  const BoxProperty* row = FindRow(_BoxProperties, id, &BoxProperty::BoxId);
  return row != nullptr ? &row->Icon : nullptr;
}

void BoxData::Read(TableReader& reader) {
  _BoxProperties = reader.ReadRows<BoxProperty>("_BoxProperties", [](RowReader& row) {
    BoxProperty property;
    property.BoxId = row.Enum<BoxEnums::BoxId>("BoxId");
    property.Icon = TableRules::Icon(row, "Icon");
    return property;
  });
  // Runs after the last row, since a repeated id shows only when rows are compared.
  TableRules::Unique(reader, _BoxProperties, &BoxProperty::BoxId, "BoxId");
}
