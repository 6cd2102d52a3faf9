// Number formatting into the reusable buffer.
#include "core/TextBuilder.h"

#include <charconv>
#include <cmath>

#include "core/Helper.h"

namespace {

// Enough for every whole double written out in full (at most 309 digits) and a sign.
constexpr std::size_t kNumberBuffer = 330;

}  // namespace

// Appends numbers to the text already in text_, formatting each in a stack buffer first. Fractions
// are rounded by Helper::RoundHalfEven, and AppendFixed then places the decimal point by hand
// among the digits of the scaled whole number.
void TextBuilder::AppendInteger(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
}

void TextBuilder::AppendRounded(double value) {
  const double rounded = Helper::RoundHalfEven(value);
  // Also catches -0.0, which compares equal to 0.0, so "-0" is not written.
  if (rounded == 0.0) {
    text_.push_back('0');
    return;
  }
  char buffer[kNumberBuffer];
  const auto result =
      std::isfinite(rounded)
          ? std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0)
          : std::to_chars(buffer, buffer + sizeof buffer, rounded);
  text_.append(buffer, result.ptr);
}

void TextBuilder::AppendFixed(double value, int decimal_number) {
  int decimals = 0;
  double scaled = value;
  // Large values get fewer decimals: 250000.5 with 2 allowed is scaled once to 2500005 and stops
  // there with one decimal.
  while (decimals < decimal_number && scaled < 1000000.0) {
    scaled *= 10.0;
    ++decimals;
  }
  const double rounded = Helper::RoundHalfEven(scaled);
  // Covers infinity and NaN, and a huge negative value that overflows while being scaled; the
  // unscaled value is written instead.
  if (!std::isfinite(rounded)) {
    AppendRounded(value);
    return;
  }
  if (rounded == 0.0) {
    text_.push_back('0');
    return;
  }
  char digits[kNumberBuffer];
  const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(rounded),
                                    std::chars_format::fixed, 0);
  auto length = static_cast<int>(result.ptr - digits);
  // Only decimals are trimmed: 100 with 2 decimals has the digits 10000, loses two zeros and keeps
  // the rest because decimals is then 0.
  while (decimals > 0 && digits[length - 1] == '0') {
    --length;
    --decimals;
  }
  if (rounded < 0.0) text_.push_back('-');
  const int integerDigits = length - decimals;
  // 0.05 with 2 decimals has the single digit 5, so integerDigits is 1 - 2 = -1 and one zero goes
  // between "0." and "5".
  if (integerDigits <= 0) {
    text_.append("0.");
    text_.append(static_cast<std::size_t>(-integerDigits), '0');
    text_.append(digits, static_cast<std::size_t>(length));
    return;
  }
  text_.append(digits, static_cast<std::size_t>(integerDigits));
  if (decimals > 0) {
    text_.push_back('.');
    text_.append(digits + integerDigits, static_cast<std::size_t>(decimals));
  }
}
