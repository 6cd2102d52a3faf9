// The red-pack balance in fen over its saved yuan float, and the money texts.
#include <gtest/gtest.h>

#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "server/RedPackBalance.h"

namespace {

// Exercises credits, debits and money texts over an in-memory settings store. The balance lives in
// that store under "RedPackAmount" as a float in yuan, so tests can write the saved value directly
// and read it back through Fen. Installing a fresh store per test, and removing it afterwards,
// keeps balances from leaking between tests.
class RedPackBalanceTest : public testing::Test {
 protected:
  RedPackBalanceTest() {
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  }
  ~RedPackBalanceTest() override { platform::SettingsStore::Install(nullptr); }
};

TEST_F(RedPackBalanceTest, ManySmallCreditsAddUpToTheFen) {
  // 0.1 added a thousand times as floats drifts; in fen it is exactly 100 yuan.
  for (int i = 0; i < 1000; ++i) RedPackBalance::Credit(10, nullptr);
  EXPECT_EQ(RedPackBalance::Fen(), 10000);
  EXPECT_FLOAT_EQ(platform::SettingsStore::Current().GetFloat("RedPackAmount", 0), 100.0f);
  // 10000 - 9970 leaves 30 fen. A debit of 31 is refused as too large, one of 0 as no amount, and
  // 30 empties the balance exactly.
  EXPECT_TRUE(RedPackBalance::Debit(9970, nullptr));
  EXPECT_EQ(RedPackBalance::TwoDecimals(RedPackBalance::Fen()), "0.30");
  EXPECT_FALSE(RedPackBalance::Debit(31, nullptr));
  EXPECT_FALSE(RedPackBalance::Debit(0, nullptr));
  EXPECT_TRUE(RedPackBalance::Debit(30, nullptr));
  EXPECT_EQ(RedPackBalance::Fen(), 0);
}

TEST_F(RedPackBalanceTest, SavedValuesOfOlderBuildsAndBadOnes) {
  // 0.29f lies slightly below 0.29, so cutting off its exact product with 100 would give 28; the
  // expected 29 needs rounding. A negative saved value counts as 0.
  const std::pair<float, long long> cases[] = {
      {0.29f, 29}, {0.3f, 30}, {12345.67f, 1234567}, {-1.0f, 0}, {0.0f, 0}};
  for (const auto& [saved, fen] : cases) {
    platform::SettingsStore::Current().SetFloat("RedPackAmount", saved);
    EXPECT_EQ(RedPackBalance::Fen(), fen) << saved;
  }
  // A text under the key of the float reads as an empty balance.
  platform::SettingsStore::Current().SetString("RedPackAmount", "oops");
  EXPECT_EQ(RedPackBalance::Fen(), 0);
}

TEST_F(RedPackBalanceTest, DecimalTextsInHundredths) {
  // Digits after the second decimal are dropped, not rounded: 0.295 gives 29. The largest accepted
  // value is 80000, and twenty digits give no value instead of an overflow.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"2", 200},
      {"0.5", 50},
      {"0.50", 50},
      {"0.3", 30},
      {"0.29", 29},
      {"0.295", 29},
      {"1.", 100},
      {".5", 50},
      {"80000", 8000000},
      {"80001", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-1", std::nullopt},
      {"1e2", std::nullopt},
      {"0.3 ", std::nullopt},
      {"abc", std::nullopt},
      {"99999999999999999999", std::nullopt}};
  for (const auto& [text, hundredths] : cases) {
    EXPECT_EQ(RedPackBalance::ParseHundredths(text), hundredths) << text;
  }
  // Trailing zeros are left out here, so 30 fen is "0.3", whereas TwoDecimals gives "0.30".
  const std::pair<long long, const char*> names[] = {{200, "2"},      {50, "0.5"}, {30, "0.3"},
                                                     {1205, "12.05"}, {0, "0"},    {10000, "100"}};
  for (const auto& [fen, text] : names) EXPECT_EQ(RedPackBalance::YuanText(fen), text) << fen;
}

}  // namespace
