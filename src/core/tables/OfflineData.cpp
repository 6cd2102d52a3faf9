// Offline earnings table.
#include "core/tables/OfflineData.h"

#include <algorithm>

#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Turns hours away into a payout fraction and caps the paid seconds, both by scanning the rows
// that Read loads. The fraction depends on the order of the rows, which Read keeps as the file
// gives it; the cap does not.
float OfflineData::GetPercentProfit(int hours) const {
  if (_OfflineProperties.empty()) return 0;
  const OfflineProperty* chosen = &_OfflineProperties.front();
  for (const auto& row : _OfflineProperties) {
    if (row.Min_Time <= hours) chosen = &row;
    // An hour shared by two rows goes to the earlier one: with rows 0-2 and 2-8, 2 hours stops at
    // the first.
    if (row.Max_time >= hours) break;
  }
  return static_cast<float>(chosen->PercentProfit) / 100.0f;
}

double OfflineData::GetMaxSeconds(double seconds) const {
  int hours = 0;
  for (const auto& row : _OfflineProperties) hours = std::max(hours, row.Max_time);
  // With a largest Max_time of 8, 40000 seconds become 28800.
  return std::min(seconds, static_cast<double>(hours) * 3600.0);
}

void OfflineData::Read(TableReader& reader) {
  _OfflineProperties = reader.ReadRows<OfflineProperty>("_OfflineProperties", [](RowReader& row) {
    OfflineProperty property;
    property.Min_Time = TableRules::AtLeast(row, "Min_Time", row.Int("Min_Time"), 0);
    property.Max_time = TableRules::AtLeast(row, "Max_time", row.Int("Max_time"), 0);
    property.PercentProfit = TableRules::AtLeast(row, "PercentProfit", row.Int("PercentProfit"), 0);
    if (!row.Failed() && property.Max_time < property.Min_Time) {
      row.Fail("Max_time", "must not be below Min_Time");
    }
    return property;
  });
}
