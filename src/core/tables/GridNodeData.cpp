// Cell price table.
#include "core/tables/GridNodeData.h"

#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Loads the cell prices, each an amount with its unit. Columns are checked one row at a time, but
// the levels only after the last row, because their rule concerns the table as a whole.
void GridNodeData::Read(TableReader& reader) {
  _GridNodeProperties =
      reader.ReadRows<GridNodeProperty>("_GridNodeProperties", [](RowReader& row) {
        GridNodeProperty property;
        property.Level = row.Int("Level");
        property.Price = TableRules::Positive(row, "Price", row.Float("Price"));
        property.PriceUnit = TableRules::Unit(row, "PriceUnit", row.Int("PriceUnit"));
        return property;
      });
  TableRules::Levels(reader, _GridNodeProperties, &GridNodeProperty::Level, "Level", 1);
}
