// Spot search of the hit-point labels.
#include "battle/EnemyLabels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace EnemyLabels {
namespace {

// Digits and unit letters of the bold label font are about this share of its size wide.
constexpr float kGlyphWidthShare = 0.62f;
constexpr float kLineHeightShare = 1.1f;
constexpr float kMarginPoints = 4.0f;
// Steps tried from the centre, in label heights: on the body first, then above and below.
constexpr std::array<float, 5> kSteps{0.0f, 1.0f, -1.0f, 2.0f, -2.0f};

bool Overlap(platform::Vec2 a, platform::Vec2 aSize, platform::Vec2 b, platform::Vec2 bSize) {
  return std::abs(a.x - b.x) * 2.0f < aSize.x + bSize.x &&
         std::abs(a.y - b.y) * 2.0f < aSize.y + bSize.y;
}

}  // namespace

platform::Vec2 BoxOf(std::string_view text, float fontSize) {
  return {static_cast<float>(text.size()) * fontSize * kGlyphWidthShare + kMarginPoints,
          fontSize * kLineHeightShare + kMarginPoints};
}

void Arrange(std::vector<Entry>& entries) {
  // Nearest the line first: those are the enemies a player watches.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.home.y != b.home.y ? a.home.y < b.home.y : a.home.x < b.home.x;
  });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    entry.shown = false;
    for (const float step : kSteps) {
      const float offset = step * entry.size.y;
      if (std::abs(offset) > entry.reach) continue;
      const platform::Vec2 spot{entry.home.x, entry.home.y + offset};
      const bool free = std::none_of(
          entries.begin(), entries.begin() + static_cast<long>(i), [&](const Entry& placed) {
            return placed.shown && Overlap(spot, entry.size, placed.at, placed.size);
          });
      if (free) {
        entry.at = spot;
        entry.shown = true;
        break;
      }
    }
    if (!entry.shown) entry.at = entry.home;
  }
}

}  // namespace EnemyLabels
