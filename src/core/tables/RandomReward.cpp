// Random car odds.
#include "core/tables/RandomReward.h"

#include <cstdint>
#include <limits>

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"
#include "platform/random.h"

// Picks a car level by weight: the row for the given level is found, its weights are added up, and
// a draw r is matched against their running sum. With weights 70 and 30, r = 69 gives the first
// detail and r = 70 the second. The weights are relative and need not add up to 100. Read refuses
// rows whose total could not be drawn from.
int RandomReward::GetRandomItemLevel(int level) const {
  const RewardProperty* row = FindRow(_RewardProperties, level, &RewardProperty::Level);
  if (row == nullptr && !_RewardProperties.empty() && _RewardProperties.back().Level < level) {
    row = &_RewardProperties.back();
  }
  if (row == nullptr) return 1;
  int total = 0;
  for (const auto& detail : row->Details) total += detail.Percent;
  const int r = platform::Random::Range(0, total);
  // A detail wins when its running sum exceeds r, so a weight of 0 never wins.
  int sum = 0;
  for (const auto& detail : row->Details) {
    sum += detail.Percent;
    if (sum > r) return detail.ItemLevel;
  }
  return 1;
}

void RandomReward::Read(TableReader& reader) {
  _RewardProperties = reader.ReadRows<RewardProperty>("_RewardProperties", [](RowReader& row) {
    RewardProperty property;
    property.Level = row.Int("Level");
    property.Details = row.Rows<RewardDetail>("Details", [](RowReader& detail) {
      RewardDetail entry;
      entry.ItemLevel = TableRules::CarLevel(detail, "ItemLevel", detail.Int("ItemLevel"));
      entry.Percent = TableRules::AtLeast(detail, "Percent", detail.Int("Percent"), 0);
      return entry;
    });
    // Summed in 64 bits so that large weights cannot overflow before the limit is checked; the int
    // total in GetRandomItemLevel relies on that limit.
    std::int64_t total = 0;
    for (const auto& detail : property.Details) total += detail.Percent;
    // This also refuses an empty Details array.
    if (!row.Failed() && total <= 0) {
      row.Fail("Details", "the weights must add up to more than 0");
    } else if (!row.Failed() && total > std::numeric_limits<int>::max()) {
      row.Fail("Details", "the weights add up to more than a draw can hold");
    }
    return property;
  });
  // Keys in rising order make the last row the highest level, which the fallback for larger levels
  // needs.
  TableRules::CarLevels(reader, _RewardProperties, &RewardProperty::Level, "Level");
}
