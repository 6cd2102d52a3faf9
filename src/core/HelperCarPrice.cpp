// The buy price of a car level.
#include <algorithm>
#include <cmath>

#include "core/EquipmentEnums.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/PlayerData.h"

void Helper::Car_CurrentPrice(int level, double& amount, int& amount_unit) {
  amount = 0.0;
  amount_unit = 0;
  const GameData* data = GameData::Instance;
  if (!data) return;
  const ItemNodeData* row = data->ItemDataGroup.GetDataItemWithLevel(level);
  if (!row) return;

  constexpr auto kDiscount = EquipmentEnums::AbilityId::DiscountBuy;
  double discount = 0.0;
  const int upgrades = PlayerData::GetEquipmentUpgrade(static_cast<int>(kDiscount));
  if (upgrades > 0) {
    if (const EquipmentData* ability = data->EquipmentData.GetData(kDiscount)) {
      discount = static_cast<double>(ability->UpgradeValue) * upgrades / 100.0;
    }
  }
  // A stored upgrade count beyond the ability's range must not make a car free or pay the
  // player for taking it.
  discount = std::clamp(discount, 0.0, 1.0);

  const double prices = row->Prices;
  const int bought = PlayerData::GetNumberBuyItemProfitCoefficient(row->Level);
  const double base = prices - discount * prices;
  const double growth =
      std::pow(static_cast<double>(row->PricesCoefficient), static_cast<double>(bought));
  amount_unit = row->PricesUnit;
  if (!(base > 0.0)) {
    amount = 0.0;
    return;
  }
  if (std::isfinite(base * growth)) {
    amount = base * growth;
    FixUnit(amount, amount_unit);
    RoundToWholeCoins(amount, amount_unit);
    return;
  }
  // A count so large that the price leaves the doubles (a damaged save): the growth is
  // carried into the unit through its logarithm, so the price stays an amount, not "inf".
  const double digits =
      std::log10(base) +
      static_cast<double>(bought) * std::log10(static_cast<double>(row->PricesCoefficient));
  const double units = std::floor(digits / 3.0);
  const double largest = static_cast<double>(std::max(PlayerData::LoadedLimits.largestUnit, 0));
  if (!std::isfinite(units) || units + amount_unit > largest) {
    amount = 10000.0;
    amount_unit = static_cast<int>(largest);
    return;
  }
  amount = std::pow(10.0, digits - 3.0 * units);
  amount_unit += static_cast<int>(units);
  FixUnit(amount, amount_unit);
}
