// The bot's minute rows as text: the table it prints, the CSV file and the SVG chart of coins
// (log scale), highest car and battle level over time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/PlayBot.h"

struct BotReport {
  static std::string TableHeader();
  static std::string TableRow(const BotMinute& row);
  static std::string CsvHeader();
  static std::string CsvRow(const BotMinute& row);
  // A self-contained SVG of the rows, titled with the policy and the seed.
  static std::string Chart(std::string_view title, const std::vector<BotMinute>& rows);
};
