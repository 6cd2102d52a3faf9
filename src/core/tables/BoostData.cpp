// Boost shop table.
#include "core/tables/BoostData.h"

#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Keeps the offers in table order and serves them by position, not by time_jump_id. Read replaces
// the whole list, so a pointer from GetBoost must not be kept across it.
int BoostData::GetSize() const { return static_cast<int>(boost_properties.size()); }

const BoostData::TimeJumpProperty* BoostData::GetBoost(int index) const {
  // Tested while the index is still signed: after the cast below, -1 would be a huge position.
  if (index < 0 || index >= GetSize()) return nullptr;
  return &boost_properties[static_cast<std::size_t>(index)];
}

void BoostData::Read(TableReader& reader) {
  boost_properties = reader.ReadRows<TimeJumpProperty>("boost_properties", [](RowReader& row) {
    TimeJumpProperty property;
    property.time_jump_id = row.Enum<TimeJumpId>("time_jump_id");
    property.icon = TableRules::Icon(row, "icon");
    property.price_diamonds =
        TableRules::Positive(row, "price_diamonds", row.Int("price_diamonds"));
    return property;
  });
}
