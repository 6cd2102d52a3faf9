// Big-amount arithmetic, comparisons, rounding and the time texts of Helper.
#include "core/Helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks arithmetic on amounts kept as a value and a unit, worth value times 1000 to the power of
// unit, together with rounding and time texts. Helper changes value and unit in place or writes
// them to output parameters, so the tests copy their inputs to locals and inspect those
// afterwards. FixUnit and FixNumber move an amount in opposite directions: the first compacts it,
// the second expands it to lower units. Sums come back compact and differences expanded, which is
// why equal amounts can appear in different forms. The date tests replace the system clock with a
// manual one.
struct Amount {
  double value;
  int unit;
};

// Used for failure traces only; std::to_string prints six decimals, so two close amounts can read
// alike.
std::string Describe(Amount a) { return std::to_string(a.value) + "@" + std::to_string(a.unit); }

// Values are compared to 12 significant digits: the operations scale by powers of 1000.
void ExpectAmount(Amount expected, double value, int unit) {
  // The unit must match exactly: 1000@0 and 1@1 are worth the same but do not pass as equal,
  // because the tests also fix the form of a result.
  EXPECT_EQ(unit, expected.unit);
  // The tolerance is relative above 1 and absolute below it, so an expected 0 still allows 1e-12.
  EXPECT_NEAR(value, expected.value, 1e-12 * std::max(1.0, std::fabs(expected.value)));
}

TEST(HelperFixUnit, NormalisesAboveTenThousand) {
  struct Case {
    Amount in, out;
  };
  // The limit is strict: 10000 stays and 10001 becomes 10.001@1. 25000000 is divided twice, to
  // 25000 and then 25. Negative values are left as they are, however large.
  const std::vector<Case> cases = {
      {{10000, 0}, {10000, 0}},
      {{10001, 0}, {10.001, 1}},
      {{25000000, 0}, {25, 2}},
      {{5, 3}, {5, 3}},
      {{0, 0}, {0, 0}},
      {{-20000, 1}, {-20000, 1}},
      {{10000.5, 4}, {10.0005, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.in));
    double value = c.in.value;
    int unit = c.in.unit;
    EXPECT_EQ(Helper::FixUnit(value, unit), c.out.unit);
    ExpectAmount(c.out, value, unit);
  }
}

// Infinity divided by 1000 is still infinity, so a loop that only waits for the value to drop
// would never end. The unit must not move either.
TEST(HelperFixUnit, InfiniteValueEnds) {
  double value = std::numeric_limits<double>::infinity();
  int unit = 2;
  Helper::FixUnit(value, unit);
  EXPECT_EQ(unit, 2);
  EXPECT_TRUE(std::isinf(value));
}

TEST(HelperFixNumber, ExpandsBelowOneMillion) {
  struct Case {
    Amount in, out;
  };
  // The value is multiplied by 1000 while it is under a million and units remain: 5@2 becomes
  // 5000@1 and then 5000000@0. 2@3 stops at 2000000@1, with a unit left over. Zero never reaches a
  // million and so runs down to unit 0.
  const std::vector<Case> cases = {
      {{5, 2}, {5000000, 0}},
      {{2, 3}, {2000000, 1}},
      {{1000000, 2}, {1000000, 2}},
      {{0, 7}, {0, 0}},
      {{123, 0}, {123, 0}},
      // Outside the data model: a negative unit folds into unit 0.
      {{5, -1}, {0.005, 0}},
      {{-3, 1}, {-3000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.in));
    double value = c.in.value;
    int unit = c.in.unit;
    EXPECT_DOUBLE_EQ(Helper::FixNumber(value, unit), c.out.value);
    ExpectAmount(c.out, value, unit);
  }
}

// The float overload stops at a thousand instead of a million, so 5@2 ends as 5000@1, where the
// double one goes on to unit 0.
TEST(HelperFixNumber, SinglePrecisionStopsAtOneThousand) {
  float value = 5.0f;
  int unit = 2;
  EXPECT_FLOAT_EQ(Helper::FixNumber(value, unit), 5000.0f);
  EXPECT_EQ(unit, 1);

  value = 0.5f;
  unit = 1;
  Helper::FixNumber(value, unit);
  EXPECT_FLOAT_EQ(value, 500.0f);
  EXPECT_EQ(unit, 0);
}

TEST(HelperAddValue, AlignsUnitsAndNormalises) {
  struct Case {
    Amount start, add;
    double times;
    Amount out;
  };
  // The sum takes the higher of the two units and is then compacted: 9000@1 plus 2000@1 is
  // 11000@1, which becomes 11@2. A sum of exactly 10000 stays, by the same strict limit as in
  // FixUnit.
  const std::vector<Case> cases = {
      {{0, 0}, {5, 3}, 1, {5, 3}},         {{9000, 1}, {2000, 1}, 1, {11, 2}},
      {{1, 1}, {500, 0}, 1, {1.5, 1}},     {{500, 0}, {1, 1}, 1, {1.5, 1}},
      {{100, 0}, {2, 0}, 3, {106, 0}},     {{5000, 1}, {5000, 1}, 1, {10000, 1}},
      {{9999, 0}, {2, 0}, 1, {10.001, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.start) + " + " + Describe(c.add));
    double value = c.start.value;
    int unit = c.start.unit;
    // The call without the last argument must mean one time, so those rows leave it out.
    if (c.times == 1) {
      Helper::AddValue(value, unit, c.add.value, c.add.unit);
    } else {
      Helper::AddValue(value, unit, c.add.value, c.add.unit, c.times);
    }
    ExpectAmount(c.out, value, unit);
  }
}

// One coin is far below the precision of a double at unit 30; the large amount must come through
// unchanged and not be lost while units are aligned.
TEST(HelperAddValue, TinyAddendOnHugeAmountKeepsIt) {
  double value = 5;
  int unit = 30;
  Helper::AddValue(value, unit, 1, 0);
  ExpectAmount({5, 30}, value, unit);
}

// A reward credited in parts (the coin shares of a fly effect) onto a balance: the balance is
// what crediting it whole gives, and a price equal to what the player was shown is covered
// and pays down to nothing.
TEST(HelperAddValue, AnAmountAddedInPartsIsTheAmountShownAndPaysItsPrice) {
  const Amount rewards[] = {{999, 0},   {1000, 0},  {1001, 0},   {9999, 0},     {10000, 0},
                            {10001, 0}, {80000, 0}, {200000, 0}, {999999, 0},   {1234567, 0},
                            {80, 1},    {200, 1},   {10000, 1},  {10.001, 2},   {7777.77, 3},
                            {0.3, 0},   {12.34, 0}, {999.9, 1},  {4567.891, 4}, {25, 2}};
  const Amount balances[] = {{0, 0}, {500, 0}, {3.3, 1}, {9999.5, 0}, {42, 2}};
  for (const Amount reward : rewards) {
    for (const Amount balance : balances) {
      // Most of these counts do not divide the rewards evenly, so each share carries a rounding
      // error that adds up over the parts. One part serves as the plain case.
      for (const int parts : {1, 6, 7, 17, 19, 23, 39}) {
        SCOPED_TRACE(Describe(balance) + " + " + Describe(reward) + " in " + std::to_string(parts) +
                     " parts");
        double whole = balance.value;
        int wholeUnit = balance.unit;
        // The reference: the same reward credited in a single call.
        Helper::AddValue(whole, wholeUnit, reward.value, reward.unit);
        double value = balance.value;
        int unit = balance.unit;
        double share = reward.value / parts;
        int shareUnit = reward.unit;
        // The share is expanded once, before the loop, so the same value and unit are added each
        // time. 80@1 in 7 parts becomes about 11428.57@0.
        Helper::FixNumber(share, shareUnit);
        for (int i = 0; i < parts; ++i) Helper::AddValue(value, unit, share, shareUnit);
        // What is credited is the whole, to rounding dust (the form may differ at a unit
        // boundary: 10000.000000000002 is 10.000000000000002 K).
        const double real = value * std::pow(1000.0, unit);
        const double realWhole = whole * std::pow(1000.0, wholeUnit);
        EXPECT_NEAR(real, realWhole, 1e-13 * realWhole);
        // Only an empty balance ends up equal to the reward; any other would rightly have
        // something left after paying.
        if (balance.value != 0.0) continue;
        // The balance is the reward: a price of the reward is covered and takes it all.
        EXPECT_TRUE(Helper::IsEqualOrSmaller(value, unit, reward.value, reward.unit));
        // Starting at -1 proves that the zeros below were written by MinusValue.
        double left = -1;
        int leftUnit = -1;
        Helper::MinusValue(value, unit, reward.value, reward.unit, left, leftUnit);
        // Exactly zero is required, since leftover dust would remain on the balance as a tiny
        // amount.
        EXPECT_EQ(left, 0.0);
        EXPECT_EQ(leftUnit, 0);
      }
    }
  }
}

// A price paid off a balance leaves exactly what the two shown amounts say, so that the rest
// pays a price of the rest.
TEST(HelperMinusValue, WhatIsLeftPaysAPriceOfExactlyThatMuch) {
  struct Case {
    Amount from, price, left;
  };
  // Plain double subtraction misses these: 1.1 - 0.9 gives 0.20000000000000007. The last two rows
  // also cross units, as 80.005@1 is 80005 and less 5 leaves 80000, or 80@1.
  const Case cases[] = {
      {{100.3, 1}, {20.1, 1}, {80.2, 1}},
      {{1.1, 0}, {0.9, 0}, {0.2, 0}},
      {{80.005, 1}, {5, 0}, {80, 1}},
      {{10.3, 2}, {300, 1}, {10, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.from) + " - " + Describe(c.price));
    double value = 0;
    int unit = 0;
    Helper::MinusValue(c.from.value, c.from.unit, c.price.value, c.price.unit, value, unit);
    // MinusValue leaves its result expanded; compacting it, 80000@0 to 80@1, checks that the
    // change of form does not break the later comparison and payment.
    Helper::FixUnit(value, unit);
    EXPECT_TRUE(Helper::IsEqualOrSmaller(value, unit, c.left.value, c.left.unit))
        << value << "@" << unit;
    double rest = -1;
    int restUnit = -1;
    Helper::MinusValue(value, unit, c.left.value, c.left.unit, rest, restUnit);
    EXPECT_EQ(rest, 0.0);
  }
}

TEST(HelperAddPercents, AddsShareOfItself) {
  struct Case {
    Amount start, percents, out;
  };
  // The percentage is an amount with a unit of its own, so 0.05@1 means 50 percent. 8000@1 plus
  // 100 percent is 16000@1, compacted to 16@2.
  const std::vector<Case> cases = {
      {{200, 0}, {50, 0}, {300, 0}},  {{200, 0}, {0.05, 1}, {300, 0}}, {{20, 3}, {10, 0}, {22, 3}},
      {{8000, 1}, {100, 0}, {16, 2}}, {{0, 0}, {50, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.start) + " + % " + Describe(c.percents));
    double value = c.start.value;
    int unit = c.start.unit;
    Helper::AddPercents(value, unit, c.percents.value, c.percents.unit);
    ExpectAmount(c.out, value, unit);
  }
}

TEST(HelperMinusValue, NeverNegativeAndExpanded) {
  struct Case {
    Amount from, minus, out;
  };
  // A price above the balance gives 0@0 and never a debt. 5@2 less 1@1 is 5000000 - 1000 =
  // 4999000. From six units apart the price is ignored; at five it still counts, since 1@1 is
  // 0.000000001@4 and leaves 4999999.999999999.
  const std::vector<Case> cases = {
      {{5, 1}, {6, 1}, {0, 0}},
      {{5, 1}, {5, 1}, {0, 0}},
      {{5, 2}, {1, 1}, {4999000, 0}},
      {{5, 8}, {1, 1}, {5000000, 6}},  // seven units apart: negligible
      {{5, 7}, {1, 1}, {5000000, 5}},  // six units apart: negligible
      {{5, 6}, {1, 1}, {4999999.999999999, 4}},
      {{10, 3}, {1, 3}, {9000000, 1}},
      {{100, 0}, {30, 0}, {70, 0}},
      // An expanded balance minus a higher-unit price still pays the real difference.
      {{4999000, 0}, {5, 1}, {4994000, 0}},
      {{9000, 1}, {5, 2}, {4000000, 0}},
      {{5, 0}, {1, 40}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.from) + " - " + Describe(c.minus));
    double value = -1;
    int unit = -1;
    Helper::MinusValue(c.from.value, c.from.unit, c.minus.value, c.minus.unit, value, unit);
    ExpectAmount(c.out, value, unit);
  }
}

TEST(HelperProducts, ExchangeQuotientAndRate) {
  double coins = 0;
  int unit = 0;
  // Values multiply and units add: 2@1 times 3000@1 is 6000@2. The next call overwrites the
  // outputs, and its 20000@1 is compacted to 20@2.
  Helper::GetRealExchangeCoins(coins, unit, 2, 1, 3000, 1);
  ExpectAmount({6000, 2}, coins, unit);
  Helper::GetRealExchangeCoins(coins, unit, 200, 1, 100, 0);
  ExpectAmount({20, 2}, coins, unit);

  Helper::GetCashWithTime(coins, unit, 20, 1, 600);
  ExpectAmount({12, 2}, coins, unit);
  // A time of 0 gives a value of 0 but keeps the unit of the rate.
  Helper::GetCashWithTime(coins, unit, 20, 1, 0);
  ExpectAmount({0, 1}, coins, unit);
}

TEST(HelperGetTimesValue, QuotientExpandedAndAlwaysEnds) {
  struct Case {
    Amount dividend, divisor, out;
  };
  // Values divide and units subtract, then the quotient is expanded: 5@2 over 2@0 is 2.5@2, or
  // 2500000@0. When the divisor has the higher unit, the negative unit is folded into the value,
  // so 5@0 over 2@1 is 0.0025@0.
  const std::vector<Case> cases = {
      {{5, 2}, {2, 0}, {2500000, 0}},
      {{6, 1}, {3, 1}, {2, 0}},
      {{6, 1}, {3, 0}, {2000, 0}},
      // Divisor above the dividend: the quotient at unit 0.
      {{5, 0}, {2, 1}, {0.0025, 0}},
      {{0, 0}, {2, 3}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.dividend) + " / " + Describe(c.divisor));
    double value = 0;
    int unit = 0;
    Helper::GetTimesValue(c.dividend.value, c.dividend.unit, c.divisor.value, c.divisor.unit, value,
                          unit);
    ExpectAmount(c.out, value, unit);
  }

  double value = 0;
  int unit = 0;
  // Division by zero gives infinity, and expanding it must still end. The unit is left open here.
  Helper::GetTimesValue(5, 1, 0, 0, value, unit);
  EXPECT_TRUE(std::isinf(value));
}

TEST(HelperCompare, IsSmallerAndIsEqualOrSmaller) {
  struct Case {
    Amount first, second;
    bool isSmaller, isEqualOrSmaller;
  };
  // isSmaller: first < second. isEqualOrSmaller: second <= first.
  const std::vector<Case> cases = {
      {{9000, 1}, {10, 2}, true, false}, {{10, 2}, {9000, 1}, false, true},
      {{5, 1}, {6, 1}, true, false},     {{6, 1}, {6, 1}, false, true},
      {{5, 3}, {9000, 2}, false, false}, {{5, 3}, {5000, 2}, false, true},
      {{5, 9}, {1, 2}, false, true},     {{5, 8}, {9000, 2}, false, true},  // six units apart
      {{10001, 0}, {10, 1}, true, true},  // IsSmaller does not normalise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.first) + " vs " + Describe(c.second));
    EXPECT_EQ(Helper::IsSmaller(c.first.value, c.first.unit, c.second.value, c.second.unit),
              c.isSmaller);
    // The amount held comes first and the price second; true means the price is covered. 5@3
    // covers 5000@2, which is equal, but not 9000@2.
    EXPECT_EQ(Helper::IsEqualOrSmaller(c.first.value, c.first.unit, c.second.value, c.second.unit),
              c.isEqualOrSmaller);
  }
}

// The result is a plain ratio of first to second, 0.5 for a half, and it is not capped: 1@1 over
// 500@0 is 2.
TEST(HelperPercentage, RatioAcrossUnits) {
  EXPECT_FLOAT_EQ(Helper::Percentage(50, 0, 100, 0), 0.5f);
  EXPECT_FLOAT_EQ(Helper::Percentage(500, 0, 1, 1), 0.5f);
  EXPECT_FLOAT_EQ(Helper::Percentage(1, 1, 500, 0), 2.0f);
  EXPECT_FLOAT_EQ(Helper::Percentage(0, 0, 7, 3), 0.0f);
}

TEST(HelperRound, TwoSignificantStepsTiesToEven) {
  struct Case {
    Amount in, out;
  };
  // The step grows with the amount: tens for 123, hundreds for 1234, ten thousand for 12345, which
  // is why that falls to 10000. Ties go to the even multiple, so 15 and 25 both give 20. Values
  // with a unit are expanded first: 35@1 is 35000 and rounds to 40000.
  const std::vector<Case> cases = {
      {{1234, 0}, {1200, 0}},
      {{15, 0}, {20, 0}},
      {{25, 0}, {20, 0}},
      {{7, 0}, {0, 0}},
      {{123, 0}, {120, 0}},
      {{1250, 0}, {1200, 0}},
      {{1350, 0}, {1400, 0}},
      {{10000, 0}, {10000, 0}},
      {{12345, 0}, {10000, 0}},
      {{1234, 2}, {1200000, 1}},
      {{35, 1}, {40000, 0}},
      {{0, 0}, {0, 0}},
      // A small value at a high unit is still a large amount and keeps its digits.
      {{5, 3}, {5000000, 1}},
      {{1.25, 2}, {1200000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.in));
    double value = c.in.value;
    int unit = c.in.unit;
    EXPECT_EQ(Helper::Round(value, unit), c.out.unit);
    ExpectAmount(c.out, value, unit);
  }
}

// 1e300 is far beyond integer types, so rounding through a cast would lose it.
TEST(HelperRoundHalfEven, Ties) {
  const std::vector<std::pair<double, double>> cases = {
      {0.5, 0},       {1.5, 2},    {2.5, 2}, {-2.5, -2}, {-3.5, -4},
      {1234.5, 1234}, {2.4999, 2}, {2.6, 3}, {-0.4, 0},  {1e300, 1e300},
  };
  for (auto [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(Helper::RoundHalfEven(in), out);
  }
}

// The int overload has no hours: minutes run on past 59, so 6000 seconds are "100:00". Negative
// times show as zero.
TEST(HelperTimeText, MinutesSeconds) {
  const std::vector<std::pair<int, std::string>> cases = {
      {605, "10:05"}, {59, "00:59"}, {0, "00:00"}, {60, "01:00"}, {6000, "100:00"}, {-5, "00:00"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(Helper::ConvertToTime(in), out);
  }
}

// The double overload always shows hours, which run on past 24. Seconds are rounded before they
// are split, so 59.6 becomes "00:01:00" and not a 60 in the last place.
TEST(HelperTimeText, HoursMinutesSeconds) {
  const std::vector<std::pair<double, std::string>> cases = {
      {3725.0, "01:02:05"},  {0.0, "00:00:00"},
      {59.6, "00:01:00"},    {0.4, "00:00:00"},
      {90000.0, "25:00:00"}, {-3.0, "00:00:00"},
      {3599.4, "00:59:59"},  {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(Helper::ConvertToTime(in), out);
  }
  // Only the return itself is checked for infinity, not the text.
  EXPECT_FALSE(Helper::ConvertToTime(std::numeric_limits<double>::infinity()).empty());
}

class HelperUtcText : public testing::Test {
 protected:
  // The manual clock is shared state, so it is put back even when an ASSERT ends a test early.
  void TearDown() override { platform::Clock::UseSystem(); }

  static platform::UtcTime At(int y, unsigned m, unsigned d, int h, int min, int s) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
  }
};

TEST_F(HelperUtcText, InvariantGeneralFormat) {
  // The extra 900 ms show that the text cuts fractions of a second off; rounding would give 10
  // seconds.
  platform::Clock::SetManual(At(2024, 3, 5, 7, 8, 9) + std::chrono::milliseconds(900));
  EXPECT_EQ(Helper::GetUtcTimeString(), "03/05/2024 07:08:09");
  EXPECT_EQ(Helper::GetUtcTimeStringNonHours(), "03/05/2024");
  EXPECT_EQ(Helper::UtcNowToString(At(1999, 12, 31, 23, 59, 59)), "12/31/1999 23:59:59");
  // Equal because the manual clock stands still between the two reads.
  EXPECT_EQ(Helper::GetUtcTime(), platform::Clock::UtcNow());
}

TEST_F(HelperUtcText, DefaultMeansNever) {
  EXPECT_EQ(Helper::GetDefaultUTCTimeString(), "01/01/2000");
  EXPECT_EQ(Helper::GetDefaultUTCTime(), At(2000, 1, 1, 0, 0, 0));
  platform::UtcTime parsed{};
  // The default text has no time part, so this also shows that a date alone parses as midnight.
  ASSERT_TRUE(Helper::TryParseUtcTime(Helper::GetDefaultUTCTimeString(), parsed));
  EXPECT_EQ(parsed, Helper::GetDefaultUTCTime());
}

TEST_F(HelperUtcText, ParseRoundTripsAndRejectsBadText) {
  // Whole seconds only, as the text holds nothing finer and a fraction would not survive the round
  // trip.
  const platform::UtcTime stamp = At(2031, 11, 28, 13, 4, 59);
  platform::UtcTime parsed{};
  ASSERT_TRUE(Helper::TryParseUtcTime(Helper::UtcNowToString(stamp), parsed));
  EXPECT_EQ(parsed, stamp);

  ASSERT_TRUE(Helper::TryParseUtcTime("1/2/2024 3:04:05", parsed));
  EXPECT_EQ(parsed, At(2024, 1, 2, 3, 4, 5));

  // Days are checked against the calendar (02/30), years need exactly four digits, and a time must
  // be complete with seconds. Anything after the last expected character, even a space, rejects
  // the text.
  const std::vector<std::string> bad = {
      "",
      "abc",
      "13/01/2000",
      "02/30/2000",
      "01/01/20",
      "01/01/20000",
      "01/01/2000 ",
      "01/01/2000 10:00",
      "01/01/2000 24:00:00",
      "01/01/2000 10:60:00",
      "01/01/2000 10:00:00x",
      "-1/01/2000",
  };
  // A failed parse must leave the output alone, so that a caller can preset a fallback there.
  const platform::UtcTime untouched = At(2010, 6, 6, 6, 6, 6);
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    platform::UtcTime out = untouched;
    EXPECT_FALSE(Helper::TryParseUtcTime(text, out));
    EXPECT_EQ(out, untouched);
  }
}

}  // namespace
