// Diamond price table.
#include "core/tables/ItemDiamondPrices.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Gives the whole-number price of a level from rows that Read has checked. Since Read demands
// prices above 0, the answer -1 cannot be mistaken for a real price.
int ItemDiamondPrices::GetPrice(int level) const {
  const PriceProperty* row = FindRow(_Prices, level, &PriceProperty::Level);
  return row != nullptr ? row->Price : -1;
}

void ItemDiamondPrices::Read(TableReader& reader) {
  _Prices = reader.ReadRows<PriceProperty>("_Prices", [](RowReader& row) {
    PriceProperty property;
    property.Level = row.Int("Level");
    property.Price = TableRules::Positive(row, "Price", row.Int("Price"));
    return property;
  });
  TableRules::CarLevels(reader, _Prices, &PriceProperty::Level, "Level");
}
