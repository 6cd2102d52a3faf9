// Bonus currency table.
#include "core/tables/BonusData.h"

#include <cstdint>
#include <limits>

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"
#include "platform/random.h"

namespace {

// Draws a bonus by weight and looks up its quantity and icon in the rows that Read loads. Lookups
// match on BonusId, with RandomRow as the fallback for the draw and the quantity. Read checks the
// sum of the weights because the draw adds them up in an int.
const BonusData::BonusProperty* RandomRow(const std::vector<BonusData::BonusProperty>& rows) {
  if (rows.empty()) return nullptr;
  const int index = platform::Random::Range(0, static_cast<int>(rows.size()));
  return &rows[static_cast<std::size_t>(index)];
}

}  // namespace

BonusEnums::BonusId BonusData::GetRandomBonus() const {
  int total = 0;
  for (const auto& row : _BonusProperties) total += row.Percents;
  const int r = platform::Random::Range(0, total);
  int sum = 0;
  for (const auto& row : _BonusProperties) {
    sum += row.Percents;
    // With weights 10, 30 and 60, r runs from 0 to 99: 0 to 10 take the first row, 11 to 40 the
    // second and 41 to 99 the third.
    if (sum >= r) return row.BonusId;
  }
  const BonusProperty* row = RandomRow(_BonusProperties);
  return row != nullptr ? row->BonusId : BonusEnums::BonusId::None;
}

int BonusData::GetQuantity(BonusEnums::BonusId id) const {
  const BonusProperty* row = FindRow(_BonusProperties, id, &BonusProperty::BonusId);
  // For an id without a row the quantity can differ from call to call, while GetIcon answers null
  // for the same id.
  if (row == nullptr) row = RandomRow(_BonusProperties);
  return row != nullptr ? row->quantity : 0;
}

// The answer points into _BonusProperties, so it must not be kept across another Read.
const std::string* BonusData::GetIcon(BonusEnums::BonusId id) const {
  const BonusProperty* row = FindRow(_BonusProperties, id, &BonusProperty::BonusId);
  return row != nullptr ? &row->Icon : nullptr;
}

void BonusData::Read(TableReader& reader) {
  _BonusProperties = reader.ReadRows<BonusProperty>("_BonusProperties", [](RowReader& row) {
    BonusProperty property;
    property.BonusId = row.Enum<BonusEnums::BonusId>("BonusId");
    property.quantity = TableRules::AtLeast(row, "quantity", row.Int("quantity"), 0);
    property.Icon = TableRules::Icon(row, "Icon");
    property.Percents = TableRules::AtLeast(row, "Percents", row.Int("Percents"), 0);
    return property;
  });
  // Summed in 64 bits, because the total being tested may not fit the int it is compared with.
  std::int64_t total = 0;
  for (const auto& property : _BonusProperties) total += property.Percents;
  if (!reader.Failed() && total > std::numeric_limits<int>::max()) {
    reader.Fail(0, "_BonusProperties", "the weights add up to more than a draw can hold");
  }
  TableRules::Unique(reader, _BonusProperties, &BonusProperty::BonusId, "BonusId");
}
