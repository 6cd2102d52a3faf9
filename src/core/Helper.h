// Big amounts (a value times 1000 to the power of a unit index): arithmetic, comparisons and
// rounding, plus the small UTC and countdown time texts. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

struct Helper {
  // Normalised form: value at most 10000. Raises the unit while the value is above 10000;
  // returns the new unit.
  static int FixUnit(double& value, int& unit);
  // Expanded form: value at least 1,000,000 or unit 0. Lowers the unit while the value is
  // below 1,000,000; returns the new value. A negative unit (never a valid amount) is folded
  // into unit 0 so the loop always ends.
  static double FixNumber(double& value, int& unit);
  // Single-precision expansion: lowers the unit while the value is below 1000.
  static float FixNumber(float& value, int& unit);

  // Adds (valueAdd, unitAdd) to the amount, aligning the lower unit to the higher, then
  // normalises.
  static void AddValue(double& value, int& unit, double valueAdd, int unitAdd);
  static void AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times);
  // Raises the amount by (percents, percent_unit) per cent of itself.
  static void AddPercents(double& value, int& unit, double percents, int percent_unit);
  // Difference in expanded form; (0, 0) when the subtrahend is larger. A subtrahend six or
  // more units below the minuend is negligible and ignored.
  static void MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut,
                         int& unitOut);
  // Product of two amounts, normalised.
  static void GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange,
                                   double _CoinExchange, int coinExchangeUnit);
  // Quotient of two amounts, expanded. A divisor of higher unit than the dividend gives the
  // quotient at unit 0.
  static void GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut,
                            int& unitOut);
  // Earning rate times seconds, normalised.
  static void GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn,
                              double time);

  // First amount below the second. Units decide first, so both must be in the same form.
  static bool IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller);
  // Second amount at most the first; compares normalised copies.
  static bool IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller,
                               int unitSmaller);
  // Ratio of the first amount to the second, for fill bars.
  static float Percentage(double valueMinus, int unitMinus, double value, int unit);

  // Keeps two significant digits (ties to even), leaves the amount expanded; returns the unit.
  static int Round(double& value, int& unit);

  // The base coin reward of the player's progress: the buy price of car level
  // max(1, LastLevelUnlocked - 2), times 0.9 from level 7 on, rounded. (0, 0) without a car
  // table.
  static void Round_Unlocked(double& value, int& unit);

  // Ties-to-even rounding to a whole number, independent of the floating-point mode.
  static double RoundHalfEven(double value);

  // Rounds a price to whole coins, ties to even as its text rounds, so that the coins asked
  // for are the coins shown and a float factor leaves no fraction of a coin behind. An
  // amount past the whole numbers a double holds is left as it is.
  static void RoundToWholeCoins(double& value, int unit);

  // "mm:ss" from whole seconds; minute counts above 99 are written in full.
  static std::string ConvertToTime(int time);
  // "hh:mm:ss" from seconds.
  static std::string ConvertToTime(double time);

  static platform::UtcTime GetUtcTime();
  // "MM/dd/yyyy HH:mm:ss", the form every time stamp is stored in.
  static std::string GetUtcTimeString();
  static std::string UtcNowToString(platform::UtcTime utc);
  // "MM/dd/yyyy".
  static std::string GetUtcTimeStringNonHours();
  // The stored stamp that means "never".
  static std::string GetDefaultUTCTimeString();
  static platform::UtcTime GetDefaultUTCTime();
  // Reads "MM/dd/yyyy" or "MM/dd/yyyy HH:mm:ss" (one- or two-digit month, day and time
  // fields); false, leaving utc alone, on anything else.
  static bool TryParseUtcTime(std::string_view text, platform::UtcTime& utc);

  // The current buy price of a car level: the base price less the bought discount ability,
  // grown by the level's coefficient once per car of that level bought so far; normalised.
  // (0, 0) without a car table.
  static void Car_CurrentPrice(int level, double& amount, int& amount_unit);
};
