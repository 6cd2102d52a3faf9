// Sector getters and the weighted draw of a wheel.
#include "ui/WheelLuckyData.h"

#include <algorithm>

#include "platform/random.h"

namespace {

// Reads a wheel's sectors by position and draws one by weight. The getters share one bounds check,
// which returns the given fallback for a negative index or one past the end. The draw returns a
// pointer into the table itself, so it holds only until the table is changed.
template <class F>
auto At(const std::vector<WheelLuckyProperty>& entries, int index, F get,
        decltype(get(entries[0])) none) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return none;
  return get(entries[static_cast<std::size_t>(index)]);
}

}  // namespace

std::string WheelLuckyData::GetIcon(int index) const {
  return At(
      _WheelLuckyProperties, index, [](const auto& e) { return e.itemIcon; }, std::string());
}

std::string WheelLuckyData::GetName(int index) const {
  return At(
      _WheelLuckyProperties, index, [](const auto& e) { return e._name; }, std::string());
}

std::string WheelLuckyData::GetDescription(int index) const {
  return At(
      _WheelLuckyProperties, index, [](const auto& e) { return e.desc; }, std::string());
}

ClaimRewardType WheelLuckyData::GetItemType(int index) const {
  return At(
      _WheelLuckyProperties, index, [](const auto& e) { return e.itemType; },
      ClaimRewardType::None);
}

// Returns the entry's stored Index, which need not equal its position. The fallback 0 can't be
// told apart from a stored 0.
int WheelLuckyData::GetIndex(int index) const {
  return At(
      _WheelLuckyProperties, index, [](const auto& e) { return e.Index; }, 0);
}

const WheelLuckyProperty* WheelLuckyData::GetRandomReward() const {
  if (_WheelLuckyProperties.empty()) return nullptr;
  long long total = 0;
  // Negative weights count as 0 here and in the running sum below; the two must agree for the draw
  // to find its winner.
  for (const WheelLuckyProperty& entry : _WheelLuckyProperties) total += std::max(0, entry.Percent);
  if (total > 0) {
    const int r =
        platform::Random::Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
    long long sum = 0;
    for (const WheelLuckyProperty& entry : _WheelLuckyProperties) {
      sum += std::max(0, entry.Percent);
      // With weights 20, 0 and 30, r runs from 0 to 49: 0 to 19 picks the first and 20 to 49 the
      // third. A zero weight never wins here, as it does not raise the sum.
      if (sum > r) return &entry;
    }
  }
  return &*std::max_element(_WheelLuckyProperties.begin(), _WheelLuckyProperties.end(),
                            [](const auto& a, const auto& b) { return a.Percent < b.Percent; });
}
