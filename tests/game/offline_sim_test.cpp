// The simulator script of the offline window (tests/fixtures/sim/offline_earnings.sim): two
// hours away, the window and its amounts, the single collection flying to the counter, and
// a relaunch after a minute of play that offers nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/json.h"
#include "support/sim_fixture.h"

namespace {

using platform::Json;

double Expanded(const Json& value, const Json& unit) {
  return value.get<double>() * std::pow(1000.0, unit.get<int>());
}

TEST(OfflineSim, TwoHoursAwayShowTheWindowAndCollectingFliesTheCoinsHome) {
  const std::vector<Json> dumps = testing_support::RunSimFixture("offline_earnings.sim");
  ASSERT_EQ(dumps.size(), 4u);

  const Json& window = dumps[0];
  EXPECT_EQ(window["dialog"], "OfflineManager");
  const Json& offline = window["offline"];
  EXPECT_TRUE(offline["open"].get<bool>());
  // 2 h and the start scene's few seconds, at 11 %.
  const double seconds = offline["seconds"];
  EXPECT_GT(seconds, 7200 * 0.11 - 0.5);
  EXPECT_LT(seconds, 7210 * 0.11);
  EXPECT_EQ(offline["_DescriptionTimeGoAway"], "获得 00:13:13 的收益");
  EXPECT_FALSE(offline["_TextRevenue"].get<std::string>().empty());
  // The option amounts stand beside a coin icon: no "$" sign.
  EXPECT_EQ(offline["_TextRevenueWatchAds"], offline["_DescriptionGetRevenueFromAds"]);
  EXPECT_TRUE(offline["_IsWatchAds"].get<bool>());
  for (const char* button : {"OfflineManager._WatchAds", "OfflineManager.InteractUseDiamonds",
                             "OfflineManager.clickClose"}) {
    EXPECT_NE(std::find(window["buttons"].begin(), window["buttons"].end(), button),
              window["buttons"].end())
        << button;
  }
  EXPECT_FALSE(window["battle"]["IsReady"].get<bool>());
  // The window's amount is paid in whole coins.
  const double revenue = std::round(Expanded(offline["revenue"], offline["revenue_unit"]));

  const Json& collected = dumps[1];
  EXPECT_TRUE(collected["dialog"].is_null());
  EXPECT_GT(collected["rewards_in_flight"].get<int>(), 0) << "the coins are in the air";
  // Credited at the press: the flying coins only show them coming.
  EXPECT_GE(Expanded(collected["player"]["Coins"], collected["player"]["CoinUnit"]),
            revenue - 1e-6);

  const Json& landed = dumps[2];
  EXPECT_EQ(landed["rewards_in_flight"], 0);
  // The cars earn beside the collection once the board runs again.
  const double coins = Expanded(landed["player"]["Coins"], landed["player"]["CoinUnit"]);
  EXPECT_GE(coins, revenue - 1e-6);
  EXPECT_LT(coins, revenue * 1.05);
  EXPECT_TRUE(landed["battle"]["IsReady"].get<bool>());

  const Json& relaunched = dumps[3];
  EXPECT_TRUE(relaunched["dialog"].is_null());
  EXPECT_FALSE(relaunched["offline"]["open"].get<bool>());
  EXPECT_TRUE(relaunched["battle"]["IsReady"].get<bool>());
}

}  // namespace
