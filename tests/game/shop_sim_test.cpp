// A simulator script that opens the shop, buys a car upgrade and an equipment level, and
// reads the balances, the counters and the shop's texts before and after.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kScript = R"(# a returning player with ten car levels and 900 K coins
set-pref TutorialId-1 int 1
set-pref LoginTime string 01/01/2100 00:00:00
set-pref PlayerLevelUnlocked int 10
set-pref PlayerCoins string 900
set-pref PlayerCoinsUnit int 1
restart
wait 6
press transform_shop_button
wait 0.6
press tab_upgrades
dump
press button_upgrade_item-3
press tab_equipments
press button_upgrade-discount_buy
press tab_items
dump
press button_close_shop
wait 1
dump
)";

double Coins(const platform::Json& dump) {
  double coins = dump["player"]["Coins"].get<double>();
  for (int unit = dump["player"]["CoinUnit"].get<int>(); unit > 0; --unit) coins *= 1000.0;
  return coins;
}

double Amount(const std::string& text) { return std::stod(text); }

TEST(ShopSim, BuysACarUpgradeAndAnEquipmentLevel) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  GameHost host(options);
  std::istringstream script(kScript);
  std::ostringstream out;
  const SimScript::Result result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << result.line << ": " << result.error;

  std::vector<platform::Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(platform::Json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  const platform::Json& before = dumps[0];
  const platform::Json& after = dumps[1];
  const platform::Json& closed = dumps[2];

  EXPECT_EQ(before["dialog"], "ShopManager");
  EXPECT_EQ(before["shop"]["panel"], "CarUpgradePanel");
  const platform::Json rowBefore = before["shop"]["CarUpgradeItems"][2];
  const platform::Json rowAfter = after["shop"]["CarUpgradeItems"][2];
  const platform::Json discountBefore = before["shop"]["equipment_view_list"][1];
  ASSERT_EQ(discountBefore["ability"], "DiscountBuy");

  // Coins: the upgrade price of level 3 and the first DiscountBuy level, nothing else.
  const double paid = Amount(rowBefore["text_price"]) + Amount(discountBefore["text_price"]);
  EXPECT_NEAR(Coins(before) - Coins(after), paid, 1e-6);

  // Counters, saved: one upgrade of level 3, DiscountBuy at level 1.
  EXPECT_EQ(before["player"]["ShopItemUpgradeProfitPercent"][2], 0);
  EXPECT_EQ(after["player"]["ShopItemUpgradeProfitPercent"][2], 1);
  EXPECT_EQ(before["player"]["EquipmentUpgrade"][2], 0);
  EXPECT_EQ(after["player"]["EquipmentUpgrade"][2], 1);

  // Texts: the row's price and earning grew; the car page shows the 1 % discount.
  EXPECT_GT(Amount(rowAfter["text_price"]), Amount(rowBefore["text_price"]));
  EXPECT_GT(Amount(rowAfter["text_earning"]), Amount(rowBefore["text_earning"]));
  EXPECT_EQ(after["shop"]["equipment_view_list"][1]["level"], 1);
  EXPECT_EQ(after["shop"]["cat_shop_view"]["text_discount_buy"], "-1.00%");
  EXPECT_EQ(after["shop"]["panel"], "item_transform");

  EXPECT_TRUE(closed["dialog"].is_null());
  EXPECT_EQ(closed["shop"]["open"], false);
}

}  // namespace
