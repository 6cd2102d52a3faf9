// The currency windows through the simulator (tests/fixtures/sim/currency_windows.sim): the
// dump names the open window and its texts, press reaches its buttons, and the ledger section
// shows what the player paid and got.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;
using testing_support::RunSimFixture;

bool Has(const Json& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(CurrencySim, TheLackOfCoinsAndMoreCoinsWindowsShowInTheDumpAndMoveTheLedger) {
  const auto dumps = RunSimFixture("currency_windows.sim");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["dialog"], "LackCoinManager");
  const Json& lack = dumps[0]["hud"]["windows"]["LackCoinManager"];
  EXPECT_TRUE(lack["open"].get<bool>());
  EXPECT_EQ(lack["countText"], "每日5次,剩余5次");
  EXPECT_EQ(lack["RewardCoinText"].get<std::string>().rfind("观看视频获得 ", 0), 0u);
  EXPECT_TRUE(Has(dumps[0]["buttons"], "LackCoinManager.button_reward"));
  EXPECT_FALSE(Has(dumps[0]["buttons"], "buyCarButton")) << "the window covers the HUD";

  // No ad provider: the video pays nothing and the window stays.
  EXPECT_EQ(dumps[1]["dialog"], "LackCoinManager");
  EXPECT_TRUE(Has(dumps[1]["messages"], "暂无广告"));
  EXPECT_EQ(dumps[1]["hud"]["_TextCoins"], "0");

  const Json& after = dumps[2];
  EXPECT_TRUE(after["dialog"].is_null());
  EXPECT_EQ(after["player"]["Diamonds"], 2);
  EXPECT_EQ(after["hud"]["_TextCoins"],
            after["hud"]["windows"]["MoreCoinManager"]["CoinText"].get<std::string>().substr(2));
  const Json& ledger = after["ledger"];
  EXPECT_EQ(ledger["diamonds"]["Shop"]["debited"], Json::array({10.0, 0}));
  EXPECT_GT(ledger["coins"]["Shop"]["credits"].get<int>(), 0);
  EXPECT_FALSE(ledger["coins"].contains("FreeVideo"));
}

}  // namespace
