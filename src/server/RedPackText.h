// Texts of red-pack amounts counted in whole fen (the ledger's form of the balance), and
// the reading of the decimal amounts of the server's wheel table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct RedPackText {
  // "0.00" texts of the balance windows: yuan with two decimals.
  static std::string TwoDecimals(long long fen);
  // General numeric text of an amount: "2", "0.5", "0.3", "12.05".
  static std::string YuanText(long long fen);
  // A decimal text ("0.3", "2", "0.295") in hundredths, truncated; nothing for a text that
  // is not a plain non-negative decimal number or passes 80,000.
  static std::optional<long long> ParseHundredths(std::string_view text);
};
