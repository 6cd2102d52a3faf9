// The shop's price rules: the two equipment discounts, the upgrade price of a car level after
// its earlier upgrades, the earning and damage those upgrades reach, and the price of the next
// equipment level. Every amount is a big amount, normalised. The buy price of a car is
// Helper::Car_CurrentPrice, which the HUD shares.
#pragma once

#include "core/tables/BulletDataGroup.h"
#include "core/tables/EquipmentGroupData.h"
#include "core/tables/ItemNodeGroupData.h"

class GameData;

// A big amount: value × 1000^unit.
struct ShopAmount {
  double value = 0.0;
  int unit = 0;
};

struct ShopPrices {
  // UpgradeValue × level / 100 of the ability's row as a fraction in [0, 1]; 0 at level 0 or
  // without a row, so a broken row or save never makes anything free or pays for taking it.
  static double Discount(const EquipmentData* row, int level);
  // The two discounts of the player's current equipment levels.
  static double BuyDiscount(const GameData& data);
  static double UpgradeDiscount(const GameData& data);

  // PricesUpgrade × (1 − discount) × PriceUpgradeCoefficient^upgrades, unit PricesUnitUpgrade.
  static ShopAmount CarUpgradePrice(const ItemNodeData& row, double discount, int upgrades);
  // ProfitPerSec × ProfitPerUpgradeCoefficient^upgrades, unit ProfitPerSecUnit.
  static ShopAmount CarEarning(const ItemNodeData& row, int upgrades);
  // Damage × DamageCoefficient^upgrades, unit DamageUnit: the base a live bullet grows from.
  static ShopAmount CarDamage(const BulletsData& row, int upgrades);
  // Price × PriceCoefficient^level, unit PriceUnit.
  static ShopAmount EquipmentPrice(const EquipmentData& row, int level);
  // Whether an ability at `level` can still be raised: MaxLevel below 1 means no limit.
  static bool IsBelowMaxLevel(const EquipmentData& row, int level);
};
