// Text, CSV and SVG forms of the bot's minute rows.
#include "game/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace {

// Amounts with four significant digits: the same text in every build.
std::string Amount(double value) {
  // The %g form drops trailing zeros and switches to an exponent for large values: 1500 stays
  // 1500, while 1234567 becomes 1.235e+06. Even the longest double in this form fits well within
  // 32 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// One column of the output. The table and the CSV both walk the same list, so a header and its
// values cannot drift apart; width matters to the table only.
struct Column {
  const char* name;
  int width;
  std::function<std::string(const BotMinute&)> text;
};

// Built on the first call and shared afterwards. The order here is the order of the output, so
// inserting a column shifts the later ones in the CSV as well. Note that rewards and reward are
// different columns: the latter shows largestReward.
const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {"minute", 6, [](const BotMinute& r) { return std::to_string(r.minute); }},
      {"coins", 10, [](const BotMinute& r) { return Amount(r.coins); }},
      {"idle", 10, [](const BotMinute& r) { return Amount(r.idle); }},
      {"tap", 10, [](const BotMinute& r) { return Amount(r.tap); }},
      {"offline", 10, [](const BotMinute& r) { return Amount(r.offline); }},
      {"kills", 10, [](const BotMinute& r) { return Amount(r.kills); }},
      {"rewards", 10, [](const BotMinute& r) { return Amount(r.rewards); }},
      {"spent", 10, [](const BotMinute& r) { return Amount(r.spent); }},
      {"label/s", 10, [](const BotMinute& r) { return Amount(r.label); }},
      {"earning/s", 10, [](const BotMinute& r) { return Amount(r.earning); }},
      {"car", 4, [](const BotMinute& r) { return std::to_string(r.car); }},
      {"level", 5, [](const BotMinute& r) { return std::to_string(r.level); }},
      {"battle", 6, [](const BotMinute& r) { return std::to_string(r.battle); }},
      {"hearts", 6, [](const BotMinute& r) { return std::to_string(r.heartsLost); }},
      {"diamonds", 8, [](const BotMinute& r) { return std::to_string(r.diamonds); }},
      {"waited", 6, [](const BotMinute& r) { return Amount(r.waited); }},
      {"reward", 10, [](const BotMinute& r) { return Amount(r.largestReward); }},
  };
  return columns;
}

// Right-aligns by adding spaces in front: 42 at width 6 gets four. A text longer than the width is
// kept whole and pushes the line out. The size is cast to int so that the difference can go
// negative and be caught by max, where an unsigned one would wrap round.
std::string Padded(const std::string& text, int width) {
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                     ' ') +
         text;
}

// One panel of the chart: a line of `value` over the minutes, between `low` and `high`.
void Panel(std::ostringstream& svg, const std::vector<BotMinute>& rows, double top,
           const char* label, const char* colour, double low, double high,
           const std::function<double(const BotMinute&)>& value, bool logScale) {
  constexpr double kLeft = 70, kWidth = 620, kHeight = 150;
  // Divides the minutes below, so it is at least 1 even with no rows or only minute 0. As a double
  // it also keeps that division from being an integer one. The last row must hold the largest
  // minute.
  const double lastMinute = rows.empty() ? 1.0 : std::max(1, rows.back().minute);
  // SVG counts y downwards, hence the subtraction. With top 220 and a range of 0 to 30, the value
  // 15 lands at 220 + 150 - 75 = 295. Values outside the range stick to the edge, and an empty
  // range draws along the bottom.
  const auto y = [&](double v) {
    const double span = high - low;
    const double at = span > 0 ? (std::clamp(v, low, high) - low) / span : 0.0;
    return top + kHeight - at * kHeight;
  };
  svg << "<rect x='" << kLeft << "' y='" << top << "' width='" << kWidth << "' height='"
      << kHeight << "' fill='none' stroke='#999'/>\n";
  svg << "<text x='" << kLeft + 6 << "' y='" << top + 16 << "' fill='" << colour << "'>" << label
      << "</text>\n";
  const auto tick = [&](double v, const std::string& text) {
    svg << "<text x='" << kLeft - 6 << "' y='" << y(v) + 4 << "' text-anchor='end'>" << text
        << "</text>\n";
  };
  // On a log panel low and high are exponents, so the labels are raised back to amounts: 6 is
  // shown as 1e+06.
  tick(low, logScale ? Amount(std::pow(10.0, low)) : Amount(low));
  tick(high, logScale ? Amount(std::pow(10.0, high)) : Amount(high));
  svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='1.5' points='";
  for (const BotMinute& row : rows) {
    // Minute 30 of 60 gives x = 70 + 0.5 * 620 = 380.
    svg << Amount(kLeft + row.minute / lastMinute * kWidth) << ',' << Amount(y(value(row)))
        << ' ';
  }
  svg << "'/>\n";
}

}  // namespace

std::string BotReport::TableHeader() {
  std::string line;
  for (const Column& column : Columns()) line += Padded(column.name, column.width) + ' ';
  // Drops the separator after the last column; this relies on the list having at least one column.
  line.pop_back();
  return line;
}

std::string BotReport::TableRow(const BotMinute& row) {
  std::string line;
  for (const Column& column : Columns()) line += Padded(column.text(row), column.width) + ' ';
  line.pop_back();
  return line;
}

// Fields are not quoted, so a new column's name and text must contain no comma.
std::string BotReport::CsvHeader() {
  std::string line;
  for (const Column& column : Columns()) line += std::string(column.name) + ',';
  line.pop_back();
  return line;
}

std::string BotReport::CsvRow(const BotMinute& row) {
  std::string line;
  for (const Column& column : Columns()) line += column.text(row) + ',';
  line.pop_back();
  return line;
}

std::string BotReport::Chart(std::string_view title, const std::vector<BotMinute>& rows) {
  // Both maxima start at 1, which keeps the logarithm from going below 0 and gives the battle
  // panel a range even without rows.
  double highCoins = 1.0;
  int highBattle = 1;
  for (const BotMinute& row : rows) {
    highCoins = std::max(highCoins, row.coins);
    highBattle = std::max(highBattle, row.battle);
  }
  // Amounts below 1 count as 1 and so plot at 0, because the logarithm of 0 is minus infinity.
  const auto logCoins = [](const BotMinute& row) { return std::log10(std::max(1.0, row.coins)); };
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='600' "
         "font-family='sans-serif' font-size='12'>\n"
      << "<rect width='720' height='600' fill='white'/>\n"
      << "<text x='70' y='24' font-size='15'>" << title << "</text>\n";
  // The upper end is rounded up to a whole power of ten: a maximum of 250000 has a logarithm of
  // about 5.4, so the axis ends at 6. The panels are 150 high and start 180 apart, which leaves 30
  // between them.
  Panel(svg, rows, 40, "coins (log scale)", "#c08000", 0.0, std::ceil(std::log10(highCoins)),
        logCoins, true);
  // The scale is fixed at 30, so charts of different runs can be compared; a higher car would be
  // drawn at the top edge.
  Panel(svg, rows, 220, "highest car", "#2060c0", 0.0, 30.0,
        [](const BotMinute& row) { return static_cast<double>(row.car); }, false);
  Panel(svg, rows, 400, "battle level", "#c02020", 0.0, highBattle,
        [](const BotMinute& row) { return static_cast<double>(row.battle); }, false);
  const int lastMinute = rows.empty() ? 0 : rows.back().minute;
  svg << "<text x='70' y='570'>0</text>\n"
      << "<text x='690' y='570' text-anchor='end'>" << lastMinute << " min</text>\n"
      << "</svg>\n";
  return svg.str();
}
