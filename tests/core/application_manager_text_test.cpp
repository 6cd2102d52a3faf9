// Amount texts of ApplicationManager: rounding, decimals, unit suffixes and counter caches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/tables/Unit.h"

namespace {

// Checks the texts shown for amounts, which are a number followed by the suffix of its unit. Unit
// 0 has no suffix and unit n takes row n - 1 of the table, so unit 1 shows K. The Append methods
// round to the nearest number, ties to even, while the counter texts cut the fraction off and are
// kept in the manager between calls. The fixture lends its own small table to the manager by
// pointer.
Unit SmallUnitTable() {
  Unit table;
  table._UnitProperties = {{0, "K"}, {1, "M"}, {2, "B"}, {3, "T"}};
  return table;
}

class AmountTextTest : public testing::Test {
 protected:
  void SetUp() override { manager_._Unit = &units_; }

  // Declared before manager_, so the table is destroyed after the manager that points to it.
  Unit units_ = SmallUnitTable();
  ApplicationManager manager_;
};

TEST_F(AmountTextTest, WholeNumberTextsTiesToEven) {
  struct Case {
    double value;
    int unit;
    std::string text;
  };
  // The number is never moved to a higher unit here: 9999.6 at unit 3 rounds to "10000B". A small
  // negative such as -0.4 must show "0" and not "-0".
  const std::vector<Case> cases = {
      {1234.5, 0, "1234"},
      {1235.5, 0, "1236"},
      {1234.51, 0, "1235"},
      {0.0, 0, "0"},
      {0.4, 0, "0"},
      {-0.4, 0, "0"},
      {-12.5, 1, "-12K"},
      {-13.5, 1, "-14K"},
      {12.0, 2, "12M"},
      {9999.6, 3, "10000B"},
      {5.0, 4, "5T"},
      {5.0, 9, "5T"},  // units past the table show its last suffix
      {1e20, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(manager_.AppendFromUnit(c.value, c.unit), c.text);
    EXPECT_EQ(manager_.AppendFromCashUnit(c.value, c.unit), c.text);
  }
}

TEST_F(AmountTextTest, IntAndFloatOverloads) {
  EXPECT_EQ(manager_.AppendFromUnit(12, 2), "12M");
  EXPECT_EQ(manager_.AppendFromUnit(-7, 0), "-7");
  // The largest int must come out digit for digit; a detour through float would show 2147483648.
  EXPECT_EQ(manager_.AppendFromUnit(2147483647, 1), "2147483647K");
  EXPECT_EQ(manager_.AppendFromUnit(12.7f, 1), "13K");
  EXPECT_EQ(manager_.AppendFromUnit(2.5f, 0), "2");
}

TEST_F(AmountTextTest, DecimalTexts) {
  struct Case {
    double value;
    int unit, decimals;
    std::string text;
  };
  // The value is multiplied by 10 per decimal, rounded and divided back, which also drops trailing
  // zeros. 123456.789 with three decimals passes a million after one step, so 1234567.89 rounds to
  // 1234568 and shows "123456.8". 1.005 shows "1" because its double lies just under the tie.
  const std::vector<Case> cases = {
      {0.5, 0, 1, "0.5"},
      {12.50, 0, 2, "12.5"},
      {12.0, 0, 1, "12"},
      {12.345, 1, 2, "12.34K"},  // 1234.5 scaled: tie to even
      {12.355, 1, 2, "12.36K"},
      {1.005, 0, 2, "1"},
      {0.05, 0, 2, "0.05"},
      {0.001, 0, 2, "0"},
      {-1.25, 0, 1, "-1.2"},
      {5.0, 0, 0, "5"},
      {2.5, 0, 0, "2"},
      {999999.5, 0, 1, "999999.5"},
      {1234567.89, 0, 2, "1234568"},   // already at a million: no decimals
      {123456.789, 0, 3, "123456.8"},  // stops scaling once past a million
      {3.14159, 2, 4, "3.1416M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(manager_.AppendFromUnit(c.value, c.unit, c.decimals), c.text);
    EXPECT_EQ(manager_.AppendFromCashUnit(c.value, c.unit, c.decimals), c.text);
  }
}

TEST_F(AmountTextTest, SuffixLookupClampsAndNeedsATable) {
  EXPECT_EQ(manager_.GetUnit(0), "K");
  EXPECT_EQ(manager_.GetUnit(3), "T");
  EXPECT_EQ(manager_.GetUnit(50), "T");
  EXPECT_EQ(manager_.GetUnit(-1), "");

  // Without a table the number is still shown, but bare.
  ApplicationManager withoutTable;
  EXPECT_EQ(withoutTable.GetUnit(0), "");
  EXPECT_EQ(withoutTable.AppendFromUnit(12.0, 2), "12");
}

TEST_F(AmountTextTest, CounterCacheFollowsWholePartAndUnit) {
  struct Step {
    double value;
    int unit;
    std::string text;
  };
  // The text is the whole part, which the cache keys on: 12.7 shows "12K" as 12.3 does.
  const std::vector<Step> steps = {
      {12.3, 1, "12K"}, {12.7, 1, "12K"}, {12.0, 1, "12K"}, {13.0, 1, "13K"},
      {13.0, 2, "13M"}, {13.9, 2, "13M"}, {0.0, 0, "0"},    {0.9, 0, "0"},
  };
  const std::string* coins = nullptr;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    const std::string& text = manager_.GetPlayerCoinsText(step.value, step.unit);
    EXPECT_EQ(text, step.text);
    if (coins != nullptr) {
      // The address stays the same while the content changes, so a caller that needs an older text
      // must copy it.
      EXPECT_EQ(&text, coins);  // always the one kept string
    }
    coins = &text;
  }
}

// A balance shows the same text whatever it was before, and never more than it holds.
TEST_F(AmountTextTest, ACounterShowsTheWholeCoinsHeldWhateverCameBefore) {
  EXPECT_EQ(manager_.GetPlayerCoinsText(12.4, 0), "12");
  EXPECT_EQ(manager_.GetPlayerCoinsText(12.6, 0), "12");
  // Coins went up from 12.4 to 12.6 and coca goes down, so both orders are covered. Rounding would
  // show 13, more than is held.
  EXPECT_EQ(manager_.GetPlayerCocaText(12.6, 0), "12");
  EXPECT_EQ(manager_.GetPlayerCocaText(12.4, 0), "12");
  EXPECT_EQ(manager_.GetPlayerCoinsText(12.99, 1), "12K");
}

TEST_F(AmountTextTest, CoinAndCocaCachesAreSeparate) {
  EXPECT_EQ(manager_.GetPlayerCoinsText(12.3, 1), "12K");
  EXPECT_EQ(manager_.GetPlayerCocaText(12.9, 1), "12K");
  EXPECT_EQ(manager_.GetPlayerCoinsText(13.9, 1), "13K");
  EXPECT_EQ(manager_.GetPlayerCocaText(12.1, 1), "12K");
  EXPECT_EQ(manager_.GetPlayerCocaText(40.0, 3), "40B");
  EXPECT_EQ(manager_.GetPlayerCoinsText(13.1, 1), "13K");
  // Both texts are "1" here, so only their addresses can show that the two caches are separate
  // strings.
  EXPECT_NE(&manager_.GetPlayerCoinsText(1, 0), &manager_.GetPlayerCocaText(1, 0));
}

}  // namespace
