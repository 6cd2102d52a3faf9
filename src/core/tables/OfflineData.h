// The share of the earnings paid for time away, by hours away, and the longest time paid.
#pragma once

#include <vector>

class TableReader;

struct OfflineData {
  struct OfflineProperty {
    int Min_Time = 0;  // hours
    int Max_time = 0;  // hours
    int PercentProfit = 0;
  };

  std::vector<OfflineProperty> _OfflineProperties;

  // Walks the rows in order, remembering the last whose Min_Time is at most `hours` and
  // stopping after the first whose Max_time is at least `hours`; that row's PercentProfit as
  // a fraction (the first row's when none qualifies, 0 without rows).
  float GetPercentProfit(int hours) const;
  // `seconds`, capped at the largest Max_time.
  double GetMaxSeconds(double seconds) const;

  void Read(TableReader& reader);
};
