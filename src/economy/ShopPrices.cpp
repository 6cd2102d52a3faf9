// The shop's price rules.
#include "economy/ShopPrices.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/Helper.h"
#include "core/PlayerData.h"

namespace {

// value × factor^times at `unit`, normalised; the power in 64-bit floating point.
ShopAmount Grown(double value, double factor, int times, int unit) {
  // A negative count is treated as 0, where the power is 1 and the base value is returned.
  ShopAmount amount{value * std::pow(factor, static_cast<double>(std::max(times, 0))), unit};
  Helper::FixUnit(amount.value, amount.unit);
  return amount;
}

// A price is asked in the whole coins its text shows.
ShopAmount WholeCoins(ShopAmount price) {
  Helper::RoundToWholeCoins(price.value, price.unit);
  return price;
}

double DiscountOf(const GameData& data, EquipmentEnums::AbilityId id) {
  // A missing row needs no check here, because Discount turns null into 0.
  return ShopPrices::Discount(data.EquipmentData.GetData(id),
                              PlayerData::GetEquipmentUpgrade(static_cast<int>(id)));
}

}  // namespace

double ShopPrices::Discount(const EquipmentData* row, int level) {
  if (!row || level <= 0) return 0.0;
  // UpgradeValue 2 at level 5 gives 0.1, a tenth off. The cast comes first so that the product is
  // formed in floating point.
  const double discount = static_cast<double>(row->UpgradeValue) * level / 100.0;
  // The finite test is needed because clamp would pass NaN through; infinity likewise gives no
  // discount instead of a full one.
  return std::isfinite(discount) ? std::clamp(discount, 0.0, 1.0) : 0.0;
}

double ShopPrices::BuyDiscount(const GameData& data) {
  return DiscountOf(data, EquipmentEnums::AbilityId::DiscountBuy);
}

double ShopPrices::UpgradeDiscount(const GameData& data) {
  return DiscountOf(data, EquipmentEnums::AbilityId::DiscountUpgradeItems);
}

ShopAmount ShopPrices::CarUpgradePrice(const ItemNodeData& row, double discount, int upgrades) {
  // The discount is taken off the base price and rounding comes last. Base 100, discount 0.1,
  // coefficient 2 and 3 upgrades give 90 × 8 = 720.
  return WholeCoins(Grown(row.PricesUpgrade * (1.0 - discount), row.PriceUpgradeCoefficient,
                          upgrades, row.PricesUnitUpgrade));
}

ShopAmount ShopPrices::CarEarning(const ItemNodeData& row, int upgrades) {
  return Grown(row.ProfitPerSec, row.ProfitPerUpgradeCoefficient, upgrades, row.ProfitPerSecUnit);
}

ShopAmount ShopPrices::CarDamage(const BulletsData& row, int upgrades) {
  return Grown(row.Damage, row.DamageCoefficient, upgrades, row.DamageUnit);
}

ShopAmount ShopPrices::EquipmentPrice(const EquipmentData& row, int level) {
  // The level is the one already owned, so level 0 asks the plain base price for the first
  // purchase.
  return WholeCoins(Grown(row.Price, row.PriceCoefficient, level, row.PriceUnit));
}

bool ShopPrices::IsBelowMaxLevel(const EquipmentData& row, int level) {
  // With MaxLevel 5, level 4 can still rise and level 5 cannot.
  return row.MaxLevel < 1 || level < row.MaxLevel;
}
