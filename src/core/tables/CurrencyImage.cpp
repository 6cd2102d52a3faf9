// Currency icons.
#include "core/tables/CurrencyImage.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Answers a currency's icon from the rows that Read loads, matching on CurrencyId. A currency
// without a row gives null, so callers must test the pointer. It leads into _CurrencyProperties
// and must not be kept across another Read.
const std::string* CurrencyImage::GetIconCurrency(CurrencyEnums::CurrencyId id) const {
  const CurrencyProperty* row = FindRow(_CurrencyProperties, id, &CurrencyProperty::CurrencyId);
  return row != nullptr ? &row->IconCurrency : nullptr;
}

void CurrencyImage::Read(TableReader& reader) {
  _CurrencyProperties =
      reader.ReadRows<CurrencyProperty>("_CurrencyProperties", [](RowReader& row) {
        CurrencyProperty property;
        property.CurrencyId = row.Enum<CurrencyEnums::CurrencyId>("CurrencyId");
        property.IconCurrency = TableRules::Icon(row, "IconCurrency");
        return property;
      });
  // The row callback sees one row at a time, so repeated ids are looked for here.
  TableRules::Unique(reader, _CurrencyProperties, &CurrencyProperty::CurrencyId, "CurrencyId");
}
