// The red-pack balance: kept in whole fen so that no sum is ever off by a rounding, and
// saved as yuan under "RedPackAmount", the float that saves have always held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct RedPackBalance {
  static constexpr std::string_view kKey = "RedPackAmount";

  // The saved balance in fen; a saved value below zero or not a number reads as 0.
  static long long Fen();
  // Adds `fen` (above 0), saves, and posts RefreshUIRedPack for the views.
  static void Credit(long long fen, const void* sender);
  // Takes `fen` (above 0) when the balance holds it: false, and nothing changes, when not.
  // Saves and posts RefreshUIRedPack; inside a SettingsStore::Batch it lands with the
  // batch's other writes.
  static bool Debit(long long fen, const void* sender);

  // "0.00" texts of the balance windows: yuan with two decimals.
  static std::string TwoDecimals(long long fen);
  // General numeric text of an amount: "2", "0.5", "0.3", "12.05".
  static std::string YuanText(long long fen);
  // A decimal text ("0.3", "2", "0.295") in hundredths, truncated; nothing for a text that
  // is not a plain non-negative decimal number or is too large.
  static std::optional<long long> ParseHundredths(std::string_view text);

 private:
  static void Save(long long fen, const void* sender);
};
