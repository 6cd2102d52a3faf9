// Red-pack amount texts and the decimal amounts of the wheel table.
#include <gtest/gtest.h>

#include "server/RedPackText.h"

namespace {

// Checks both directions between decimal texts and whole hundredths, including texts that must
// give no value.
TEST(RedPackTextTest, DecimalTextsInHundredths) {
  // A missing digit on one side of the point is accepted ("1.", ".5"), but a lone point is not.
  // Signs, exponents and a trailing space make the whole text invalid instead of ending the number
  // early.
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
    EXPECT_EQ(RedPackText::ParseHundredths(text), hundredths) << text;
  }
  // The fraction takes only the digits it needs: 1205 keeps both, 50 keeps one, and 200 loses the
  // point too.
  const std::pair<long long, const char*> names[] = {{200, "2"},      {50, "0.5"}, {30, "0.3"},
                                                     {1205, "12.05"}, {0, "0"},    {10000, "100"}};
  for (const auto& [fen, text] : names) EXPECT_EQ(RedPackText::YuanText(fen), text) << fen;
}

}  // namespace
