// Big-amount arithmetic and time texts.
#include "core/Helper.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/GameClock.h"
#include "core/GameData.h"
#include "core/PlayerData.h"

namespace {

constexpr double kNormalisedMax = 10000.0;
constexpr double kExpandedMin = 1000000.0;
constexpr float kExpandedMinSingle = 1000.0f;
// Below this many units of difference a subtrahend still counts.
constexpr int kNegligibleUnits = 6;
// A shortfall this small a part of an amount is floating-point dust, not money: a reward
// credited in shares (a coin fly) arrives as 79.99999999999999 K, shows as "80K" and must pay
// a price of 80K, leaving nothing.
constexpr double kDust = 1e-12;

// 1000^units, exact up to 5 units; dividing by it (instead of multiplying by 0.001^units,
// which is not exact) keeps 8000 coins exactly 8 K.
double Thousands(int units) { return std::pow(1000.0, units); }

// The one reusable text builder of the time texts (main thread only).
class TimeText {
 public:
  // Only the length is reset. Old characters stay in the buffer, but ToString copies no further
  // than size_.
  void Clear() { size_ = 0; }

  // Whole number, at least two digits; negative counts show as zero.
  void AppendTwoDigits(long long number) {
    if (number < 0) number = 0;
    if (number < 10) Append('0');
    // If the digits do not fit in the remaining space, to_chars reports an error and size_ stays
    // put, so the number is left out and the buffer is not overrun.
    auto [end, ec] = std::to_chars(buffer_ + size_, buffer_ + kCapacity, number);
    if (ec == std::errc{}) size_ = static_cast<std::size_t>(end - buffer_);
  }

  void Append(char c) {
    if (size_ < kCapacity) buffer_[size_++] = c;
  }

  std::string ToString() const { return std::string(buffer_, size_); }

 private:
  static constexpr std::size_t kCapacity = 32;
  char buffer_[kCapacity];
  std::size_t size_ = 0;
};

// Shared by all the time texts, so each function clears it first and returns a copy. Two texts
// cannot be built in an interleaved way.
TimeText g_timeText;

void AppendDate(TimeText& text, std::chrono::year_month_day date) {
  text.AppendTwoDigits(static_cast<unsigned>(date.month()));
  text.Append('/');
  text.AppendTwoDigits(static_cast<unsigned>(date.day()));
  text.Append('/');
  const int year = static_cast<int>(date.year());
  // Pads the year to the four digits that TryParseUtcTime demands. Year 7 gets two zeros here and
  // "07" from AppendTwoDigits, giving 0007; year 850 gets one zero.
  if (year < 1000) text.Append('0');
  if (year < 100) text.Append('0');
  text.AppendTwoDigits(year);
}

// Reads 1 or 2 digits; advances pos.
bool ReadField(std::string_view text, std::size_t& pos, int maxDigits, int& out) {
  const char* first = text.data() + pos;
  std::size_t avail = text.size() - pos;
  if (avail > static_cast<std::size_t>(maxDigits)) avail = static_cast<std::size_t>(maxDigits);
  // The first character must be a digit because from_chars would otherwise accept a minus sign,
  // and "-1" would pass as a field.
  if (avail == 0 || *first < '0' || *first > '9') return false;
  auto [end, ec] = std::from_chars(first, first + avail, out);
  if (ec != std::errc{}) return false;
  pos += static_cast<std::size_t>(end - first);
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

// Each step divides by 1000 and raises the unit, so 25,000,000 at unit 0 ends as (25, 2). Exactly
// 10000 stays as it is, and so do negative values.
int Helper::FixUnit(double& value, int& unit) {
  // An infinite value would never come down; leave it as it is.
  while (value > kNormalisedMax && std::isfinite(value)) {
    value /= 1000.0;
    ++unit;
  }
  return unit;
}

double Helper::FixNumber(double& value, int& unit) {
  if (unit < 0) {
    value /= Thousands(-unit);
    unit = 0;
  }
  if (value == 0.0) unit = 0;
  while (value < kExpandedMin && unit != 0) {
    if (value == -std::numeric_limits<double>::infinity()) {
      unit = 0;
      break;
    }
    value *= 1000.0;
    --unit;
  }
  return value;
}

// Same steps as the double version but with the limit at 1000, so (5, 2) stops at (5000, 1).
float Helper::FixNumber(float& value, int& unit) {
  if (unit < 0) {
    value *= static_cast<float>(std::pow(0.001, -static_cast<double>(unit)));
    unit = 0;
  }
  if (value == 0.0f) unit = 0;
  while (value < kExpandedMinSingle && unit != 0) {
    if (value == -std::numeric_limits<float>::infinity()) {
      unit = 0;
      break;
    }
    value *= 1000.0f;
    --unit;
  }
  return value;
}

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd) {
  if (unitAdd < unit) {
    value += valueAdd / Thousands(unit - unitAdd);
  } else {
    value = value / Thousands(unitAdd - unit) + valueAdd;
    unit = unitAdd;
  }
  FixUnit(value, unit);
}

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times) {
  AddValue(value, unit, valueAdd * times, unitAdd);
}

void Helper::AddPercents(double& value, int& unit, double percents, int percent_unit) {
  // The increase is worked out at the amount's own unit, so it is added at that unit. (200, 1)
  // raised by (50, 0) per cent gains 100 and becomes (300, 1).
  const double increase = value * percents * std::pow(1000.0, percent_unit) / 100.0;
  AddValue(value, unit, increase, unit);
}

void Helper::MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut,
                        int& unitOut) {
  double taken = 0.0;
  if (unit >= unitMinus) {
    if (unit - unitMinus < kNegligibleUnits) taken = valueMinus / Thousands(unit - unitMinus);
  } else {
    // A minuend held at a lower unit (an expanded balance) still counts in full.
    taken = valueMinus * Thousands(unitMinus - unit);
  }
  const double result = value - taken;
  if (!(result > kDust * std::abs(taken))) {
    valueOut = 0.0;
    unitOut = 0;
    return;
  }
  valueOut = result;
  unitOut = unit;
  FixNumber(valueOut, unitOut);
}

void Helper::GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange,
                                  double _CoinExchange, int coinExchangeUnit) {
  coins = exchange * _CoinExchange;
  // Multiplying amounts adds their units: (200, 1) times (300, 2) is (60000, 3), normalised to
  // (60, 4).
  unit = unitExchange + coinExchangeUnit;
  FixUnit(coins, unit);
}

void Helper::GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut,
                           int& unitOut) {
  valueOut = coins / valueIn;
  // The unit may turn negative here and FixNumber folds it back: (500, 0) by (2, 1) is (250, -1),
  // which becomes (0.25, 0).
  unitOut = unit - unitIn;
  FixNumber(valueOut, unitOut);
}

void Helper::GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn,
                             double time) {
  coins = coins_earn * time;
  unit = unit_earn;
  FixUnit(coins, unit);
}

// Despite its name, valueBigger is the amount tested for being the smaller one. Since units decide
// first, (5000, 0) counts as below (5, 1) although both are 5000.
bool Helper::IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  if (unitBigger != unitSmaller) return unitBigger < unitSmaller;
  return valueBigger < valueSmaller;
}

bool Helper::IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller,
                              int unitSmaller) {
  FixUnit(valueBigger, unitBigger);
  FixUnit(valueSmaller, unitSmaller);
  const int difference = unitBigger - unitSmaller;
  if (difference >= kNegligibleUnits) return true;
  // Two units higher is at least a thousand times more, dust or not.
  if (difference < -1) return false;
  // Both at the lower unit; a shortfall of rounding dust still covers.
  const double bigger = difference > 0 ? valueBigger * Thousands(difference) : valueBigger;
  const double smaller = difference < 0 ? valueSmaller * Thousands(-difference) : valueSmaller;
  return smaller <= bigger + kDust * std::abs(smaller);
}

float Helper::Percentage(double valueMinus, int unitMinus, double value, int unit) {
  // The power of 1000 makes up for the unit gap, so (500, 0) of (2, 1) is 250 * 0.001 = 0.25.
  return static_cast<float>((valueMinus / value) * std::pow(1000.0, unitMinus - unit));
}

int Helper::Round(double& value, int& unit) {
  FixUnit(value, unit);
  // A small value at a high unit (such as 5 thousand-millions held as (5, 3)) is a large
  // amount: bring it down a unit so that it keeps its digits instead of rounding to zero.
  while (value < 10.0 && value > 0.0 && unit > 0) {
    value *= 1000.0;
    --unit;
  }
  // The step grows with the size of the value. 1250 has step 100, and 12.5 rounds to the even 12,
  // giving 1200; 1350 gives 1400. A value below 10 at this point keeps step 0 and becomes 0.
  double step = 0.0;
  if (value >= 10000.0) {
    step = 1000.0;
  } else if (value >= 1000.0) {
    step = 100.0;
  } else if (value >= 10.0) {
    step = 10.0;
  }
  value = step == 0.0 ? 0.0 : step * RoundHalfEven(value / step);
  FixNumber(value, unit);
  return unit;
}

void Helper::Round_Unlocked(double& value, int& unit) {
  // Cleared first so that each early return below leaves (0, 0).
  value = 0.0;
  unit = 0;
  const GameData* data = GameData::InstanceAwake();
  if (data == nullptr) return;
  // Two levels behind the newest car, but at least 1. With LastLevelUnlocked at 9 the level is 7,
  // the first to get the 0.9 factor.
  const int level = std::max(1, PlayerData::LastLevelUnlocked - 2);
  const ItemNodeData* car = data->ItemDataGroup.GetDataItemWithLevel(level);
  if (car == nullptr) return;
  value = car->Prices;
  unit = car->PricesUnit;
  if (level >= 7) value *= 0.9;
  Round(value, unit);
}

double Helper::RoundHalfEven(double value) {
  const double rounded = std::round(value);  // halves away from zero
  // A tie is halved, rounded and doubled, which lands on the even neighbour: 2.5 gives 2 *
  // round(1.25) = 2 and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return rounded;
}

void Helper::RoundToWholeCoins(double& value, int unit) {
  constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
  if (!std::isfinite(value) || unit < 0) return;
  double coinsPerValue = 1.0;
  for (int i = 0; i < unit; ++i) coinsPerValue *= 1000.0;
  if (std::fabs(value) * coinsPerValue > kLargestWhole) return;
  value = RoundHalfEven(value * coinsPerValue) / coinsPerValue;
}

std::string Helper::ConvertToTime(int time) {
  g_timeText.Clear();
  if (time < 0) time = 0;
  g_timeText.AppendTwoDigits(time / 60);
  g_timeText.Append(':');
  g_timeText.AppendTwoDigits(time % 60);
  return g_timeText.ToString();
}

std::string Helper::ConvertToTime(double time) {
  // Rounded to whole seconds before splitting, so that 59.6 s reads 00:01:00, not 00:00:60.
  // Capped far beyond any countdown so that the fields stay whole numbers.
  double total = RoundHalfEven(time);
  // The negated test turns NaN into 0 as well as negative times.
  if (!(total > 0.0)) total = 0.0;
  if (total > 1e15) total = 1e15;
  // Each field is taken from what the smaller ones leave: 3725 s has 5 seconds, then 3720 / 60 =
  // 62 minutes, of which 2 remain, then 3600 / 3600 = 1 hour, so 01:02:05.
  const double seconds = std::fmod(total, 60.0);
  const double minutes = std::fmod((total - seconds) / 60.0, 60.0);
  const double hours = (total - seconds - minutes * 60.0) / 3600.0;
  g_timeText.Clear();
  g_timeText.AppendTwoDigits(static_cast<long long>(hours));
  g_timeText.Append(':');
  g_timeText.AppendTwoDigits(static_cast<long long>(minutes));
  g_timeText.Append(':');
  g_timeText.AppendTwoDigits(static_cast<long long>(seconds));
  return g_timeText.ToString();
}

platform::UtcTime Helper::GetUtcTime() { return GameClock::Now(); }

std::string Helper::GetUtcTimeString() { return UtcNowToString(GetUtcTime()); }

std::string Helper::UtcNowToString(platform::UtcTime utc) {
  using namespace std::chrono;
  // floor, unlike a truncating cast, goes to the earlier midnight for times before 1970 too, so
  // the time of day below is never negative.
  const auto day = floor<days>(utc);
  const hh_mm_ss time{floor<seconds>(utc - day)};
  g_timeText.Clear();
  AppendDate(g_timeText, year_month_day{day});
  g_timeText.Append(' ');
  g_timeText.AppendTwoDigits(time.hours().count());
  g_timeText.Append(':');
  g_timeText.AppendTwoDigits(time.minutes().count());
  g_timeText.Append(':');
  g_timeText.AppendTwoDigits(time.seconds().count());
  return g_timeText.ToString();
}

std::string Helper::GetUtcTimeStringNonHours() {
  using namespace std::chrono;
  g_timeText.Clear();
  AppendDate(g_timeText, year_month_day{floor<days>(GetUtcTime())});
  return g_timeText.ToString();
}

// Must name the same moment as GetDefaultUTCTime; TryParseUtcTime reads a date alone as midnight.
std::string Helper::GetDefaultUTCTimeString() { return "01/01/2000"; }

platform::UtcTime Helper::GetDefaultUTCTime() {
  using namespace std::chrono;
  return sys_days{year{2000} / January / 1};
}

bool Helper::TryParseUtcTime(std::string_view text, platform::UtcTime& utc) {
  using namespace std::chrono;
  // All fields are read into locals and utc is assigned only at the end, which keeps it untouched
  // on every failure.
  std::size_t pos = 0;
  int month = 0;
  int dayOfMonth = 0;
  int yearNumber = 0;
  if (!ReadField(text, pos, 2, month) || !Expect(text, pos, '/') ||
      !ReadField(text, pos, 2, dayOfMonth) || !Expect(text, pos, '/')) {
    return false;
  }
  const std::size_t yearStart = pos;
  // The year needs exactly four digits, so "99" is refused and not read as year 99.
  if (!ReadField(text, pos, 4, yearNumber) || pos - yearStart != 4) return false;
  const year_month_day date{year{yearNumber}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
  // Rejects dates the calendar does not have, such as 02/30 or month 13.
  if (!date.ok()) return false;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // Once anything follows the date, the whole time must be there and nothing after it; the final
  // test on pos refuses trailing characters.
  if (pos < text.size()) {
    if (!Expect(text, pos, ' ') || !ReadField(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !ReadField(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadField(text, pos, 2, second) || pos != text.size()) {
      return false;
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
  }
  utc = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
  return true;
}
