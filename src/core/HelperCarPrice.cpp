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
  amount = (prices - discount * prices) *
           std::pow(static_cast<double>(row->PricesCoefficient), static_cast<double>(bought));
  amount_unit = row->PricesUnit;
  FixUnit(amount, amount_unit);
}
