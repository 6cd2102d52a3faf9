// The red-pack wheel's prize drawn for a watched video and not collected yet: saved at the
// draw, so that a game closed while the wheel turns, or while the prize waits for its tap,
// pays it at the next start.
#pragma once

#include <optional>

#include "core/tables/WheelLuckyData.h"

struct PendingWheelPrize {
  // The saved prize (red packs in fen, or coins at their unit), if any; a record of another
  // kind or without an amount is dropped with a log line.
  static std::optional<WheelLuckyProperty> Load();
  static void Save(const WheelLuckyProperty& prize);
  static void Clear();
};
