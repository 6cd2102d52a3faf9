// Red-pack amount texts and decimal amounts in hundredths.
#include "server/RedPackText.h"

#include <cstdio>

namespace {

// Larger amounts are no table price or chance any server would send.
constexpr long long kLargestWhole = 80'000;

}  // namespace

std::string RedPackText::TwoDecimals(long long fen) {
  char text[32];
  // The remainder is padded to two digits, so 1205 gives "12.05" and not "12.5". Meant for amounts
  // of zero and above.
  std::snprintf(text, sizeof text, "%lld.%02lld", fen / 100, fen % 100);
  return text;
}

std::string RedPackText::YuanText(long long fen) {
  std::string text = TwoDecimals(fen);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::optional<long long> RedPackText::ParseHundredths(std::string_view text) {
  long long whole = 0;
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Tested before each further digit, which keeps `whole` small however long the text is; the
    // test after the loops catches a last digit that passed the limit.
    if (whole > kLargestWhole) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  long long fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int places = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
      // Places after the second are read but dropped, so "0.295" gives 29.
      if (places < 2) fraction = fraction * 10 + (text[i] - '0');
      ++places;
    }
    // A single place stands for tenths: "0.3" reads 3 and becomes 30.
    if (places == 1) fraction *= 10;
  }
  if (digits == 0 || i != text.size() || whole > kLargestWhole) return std::nullopt;
  return whole * 100 + fraction;
}
