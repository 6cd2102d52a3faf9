// The diamond purchase of a timed booster: it adds a fixed number of seconds up to a cap, so
// it is sold only while the counter has room for all of them. A player never pays the whole
// price for the few seconds left below the cap; the button says so instead of its price.
#pragma once

#include <string>

struct BoostPurchase {
  static constexpr const char* kFullText = "已满";

  // Whether one purchase of `seconds` fits below `cap` with `remaining` seconds left.
  static bool HasRoom(int remaining, int cap, int seconds) { return cap - remaining >= seconds; }

  // The price on the diamond button: "已满" without room, "-" without a price.
  static std::string PriceText(int diamonds, bool room) {
    if (!room) return kFullText;
    return diamonds > 0 ? std::to_string(diamonds) : "-";
  }
};
