// Reward icon table.
#include "core/tables/RewardIcon.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Maps a reward kind to its icon id through a scan of the rows that Read loads, returning a
// pointer into the table that lasts until the rows are replaced.
const std::string* RewardIcon::GetIcon(RewardEnums::RewardId id) const {
  const RewardIconProperty* row = FindRow(_RewardIconProperties, id, &RewardIconProperty::Id);
  return row != nullptr ? &row->Icon : nullptr;
}

void RewardIcon::Read(TableReader& reader) {
  _RewardIconProperties =
      reader.ReadRows<RewardIconProperty>("_RewardIconProperties", [](RowReader& row) {
        RewardIconProperty property;
        property.Id = row.Enum<RewardEnums::RewardId>("Id");
        property.Icon = TableRules::Icon(row, "Icon");
        return property;
      });
  // Kinds may come in any order, and a kind without a row is no fault here.
  TableRules::Unique(reader, _RewardIconProperties, &RewardIconProperty::Id, "Id");
}
