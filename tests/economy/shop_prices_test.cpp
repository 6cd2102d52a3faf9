// The shop's price rules and the car page's offer per level, as tables.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/CarPageState.h"
#include "economy/ShopPrices.h"

namespace {

EquipmentData Ability(float upgradeValue, int maxLevel = 0) {
  EquipmentData row;
  row.UpgradeValue = upgradeValue;
  row.Price = 3000;
  row.PriceUnit = 0;
  row.PriceCoefficient = 1.5f;
  row.MaxLevel = maxLevel;
  return row;
}

ItemNodeData Car() {
  ItemNodeData row;
  row.Level = 5;
  row.PricesUpgrade = 500;
  row.PricesUnitUpgrade = 1;
  row.PriceUpgradeCoefficient = 1.2f;
  row.ProfitPerSec = 40;
  row.ProfitPerSecUnit = 0;
  row.ProfitPerUpgradeCoefficient = 1.1f;
  return row;
}

// value × 1000^unit, to compare amounts whatever unit they are held in.
double Full(ShopAmount amount) { return amount.value * std::pow(1000.0, amount.unit); }

TEST(ShopPrices, DiscountsFollowTheAbilityLevel) {
  struct Case {
    float upgradeValue;
    int level;
    double discount;
  } cases[] = {
      {5, 0, 0.0},    // level 0 gives nothing even with a value set
      {2, 4, 0.08},   // 2 % per level, 4 levels
      {1, 40, 0.40},  // the shipped DiscountBuy at its maximum
      {30, 5, 1.0},   // more than everything never pays the player
      {-3, 2, 0.0},   // a negative value never raises a price
      {2, -1, 0.0},   // nor a negative saved level
  };
  for (const Case& c : cases) {
    const EquipmentData row = Ability(c.upgradeValue);
    EXPECT_NEAR(ShopPrices::Discount(&row, c.level), c.discount, 1e-12)
        << c.upgradeValue << " x " << c.level;
  }
  EXPECT_EQ(ShopPrices::Discount(nullptr, 3), 0.0);
}

TEST(ShopPrices, UpgradeDiscountLowersEveryCarUpgradePriceByItsPercent) {
  const EquipmentData discountUpgrade = Ability(2);
  const double discount = ShopPrices::Discount(&discountUpgrade, 4);
  const ItemNodeData car = Car();
  for (int upgrades : {0, 1, 7, 40}) {
    const double plain = Full(ShopPrices::CarUpgradePrice(car, 0.0, upgrades));
    const double lowered = Full(ShopPrices::CarUpgradePrice(car, discount, upgrades));
    // Both prices are whole coins, a few hundred thousand of them.
    EXPECT_NEAR(lowered / plain, 0.92, 1e-5) << upgrades << " upgrades";
  }
}

TEST(ShopPrices, PricesEarningAndDamageGrowPerPurchase) {
  const ItemNodeData car = Car();
  // 500 thousand × 1.2², the coefficient as the table holds it, in whole coins.
  EXPECT_NEAR(Full(ShopPrices::CarUpgradePrice(car, 0.0, 2)),
              std::round(500000.0 * std::pow(double{1.2f}, 2)), 1e-6);
  EXPECT_NEAR(Full(ShopPrices::CarEarning(car, 3)), 40 * std::pow(1.1f, 3.0), 1e-4);
  BulletsData bullet;
  bullet.Damage = 12;
  bullet.DamageUnit = 1;
  bullet.DamageCoefficient = 1.5f;
  EXPECT_NEAR(Full(ShopPrices::CarDamage(bullet, 2)), 27000.0, 1e-6);
  const EquipmentData ability = Ability(1);
  EXPECT_NEAR(Full(ShopPrices::EquipmentPrice(ability, 0)), 3000.0, 1e-9);
  EXPECT_NEAR(Full(ShopPrices::EquipmentPrice(ability, 3)), 3000.0 * 3.375, 1e-6);
  // Normalised: a price past a thousand moves up a unit.
  EXPECT_EQ(ShopPrices::EquipmentPrice(ability, 3).unit, 1);
}

TEST(ShopPrices, AnAbilityWithoutMaximumNeverReachesIt) {
  const EquipmentData unlimited = Ability(1, 0);
  const EquipmentData limited = Ability(1, 40);
  for (int level : {0, 1, 40, 1000}) {
    EXPECT_TRUE(ShopPrices::IsBelowMaxLevel(unlimited, level)) << level;
  }
  EXPECT_TRUE(ShopPrices::IsBelowMaxLevel(limited, 39));
  EXPECT_FALSE(ShopPrices::IsBelowMaxLevel(limited, 40));
}

TEST(CarPageState, OffersOfEveryLevelWithTenUnlocked) {
  using Offer = CarPageState::Offer;
  constexpr int kUnlocked = 10;
  for (int level = 1; level <= 30; ++level) {
    const Offer expected = level <= 6    ? Offer::Coins
                           : level <= 8  ? Offer::Diamonds
                           : level <= 10 ? Offer::NotUnlocked
                                         : Offer::Locked;
    EXPECT_EQ(CarPageState::For(level, kUnlocked, 2).offer(), expected) << "level " << level;
  }
}

TEST(CarPageState, VideoOnLevelUMinusFourUntilThatCarWasTaken) {
  struct Case {
    int level;
    int unlocked;
    int lastLevel;
    bool video;
  } cases[] = {
      {6, 10, 2, true},  {6, 10, 7, true},  {6, 10, 8, false},  // taken at U = 10
      {5, 10, 2, false}, {7, 10, 2, false},                     // only on U − 4
      {1, 5, 2, false},  {2, 6, 2, true},   {2, 6, 4, false},   // from U = 6 on
      {7, 11, 8, true},                                         // a higher U offers again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarPageState::For(c.level, c.unlocked, c.lastLevel).showsVideo, c.video)
        << c.level << "/" << c.unlocked << "/" << c.lastLevel;
  }
}

TEST(CarPageState, TheFirstTwoLevelsAreForSaleFromTheStart) {
  using Offer = CarPageState::Offer;
  EXPECT_EQ(CarPageState::For(1, 1, 2).offer(), Offer::Coins);
  EXPECT_EQ(CarPageState::For(2, 1, 2).offer(), Offer::Locked);
  EXPECT_EQ(CarPageState::For(1, 3, 2).offer(), Offer::Coins);
  EXPECT_EQ(CarPageState::For(2, 3, 2).offer(), Offer::Diamonds);
  EXPECT_EQ(CarPageState::For(3, 3, 2).offer(), Offer::NotUnlocked);
}

}  // namespace
