// The cash-out that has left (or is about to leave) the device and whose outcome is not
// known yet: amount, request id and open id, saved in one batch with the balance deduction
// before the request is sent, so that a killed game neither loses nor repeats the money.
#pragma once

#include <optional>
#include <string>

struct PendingCashing {
  long long fen = 0;
  std::string requestId;
  std::string openId;

  // The saved pending cash-out, if any (a record without an id or amount counts as none).
  static std::optional<PendingCashing> Load();
  // Takes `fen` from the balance and saves the record with it; false, and nothing saved,
  // when the balance does not hold the amount or another cash-out still waits.
  static bool Begin(const PendingCashing& cashing);
  // The server paid it: the deduction stays.
  static void SettlePaid();
  // Nothing was or ever will be paid: the amount goes back to the balance with the record.
  static void SettleRefused();
};
