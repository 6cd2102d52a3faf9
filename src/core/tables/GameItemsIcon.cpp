// Named item icon table.
#include "core/tables/GameItemsIcon.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Finds an item's icon row by its text name, which has to match the stored one exactly. Read
// replaces all rows, so a pointer from GetIconData does not survive it.
const GameItemsIcon::ItemsIconProperty* GameItemsIcon::GetIconData(std::string_view index) const {
  return FindRow(_CurrencyProperties, index, &ItemsIconProperty::index);
}

void GameItemsIcon::Read(TableReader& reader) {
  _CurrencyProperties =
      reader.ReadRows<ItemsIconProperty>("_CurrencyProperties", [](RowReader& row) {
        ItemsIconProperty property;
        property.index = TableRules::Icon(row, "index");
        property.itemIcon = TableRules::Icon(row, "itemIcon");
        // Read as plain text, without the Icon rule that the two names above pass through.
        property.material = row.String("material");
        return property;
      });
  TableRules::Unique(reader, _CurrencyProperties, &ItemsIconProperty::index, "index");
}
