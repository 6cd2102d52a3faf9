// The earning sum and the payments of the cars.
#include "board/EarningManager.h"

#include <algorithm>
#include <cmath>

#include "board/BasePlaneComponent.h"
#include "board/GameManager.h"
#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/EquipmentEnums.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "platform/time.h"
#include "ui/UIGameManager.h"

namespace {

// The average earning rate's record: a bucket a minute.
constexpr float kSecondsPerBucket = 60.0f;

// The profit per second of one car of the row, with the profit upgrades of its level.
void RowProfit(const ItemNodeData& row, double& value, int& unit) {
  // Upgrades compound, so a profit of 4 with a coefficient of 1.5 and two upgrades gives 4 * 1.5 *
  // 1.5 = 9, still in the row's own unit until FixUnit runs.
  const int upgrades = PlayerData::GetNumberUpgradeItemProfitCoefficient(row.Level);
  value = static_cast<double>(row.ProfitPerSec) *
          std::pow(static_cast<double>(row.ProfitPerUpgradeCoefficient), upgrades);
  unit = row.ProfitPerSecUnit;
  Helper::FixUnit(value, unit);
}

// A car pays at least one coin.
void AtLeastOneCoin(double& value, int& unit) {
  // Written as a negated comparison so that a NaN is raised to 1 as well. The test only makes
  // sense on a normalised amount, so callers run FixUnit first.
  if (unit == 0 && !(value >= 1.0)) value = 1.0;
}

// A cycle's worth (times `share`) of the row, expanded, then raised by the car's upgrades
// with the single-precision power the tables are balanced for.
void CycleAmount(const ItemNodeData& row, int level_upgrade, float share, double& value,
                 int& unit) {
  // A profit of 5 a second, a circle time of 4 and a share of 0.1 give 2.
  value = static_cast<double>(row.ProfitPerSec * row.PerCircleTime * share);
  unit = row.ProfitPerSecUnit;
  Helper::FixNumber(value, unit);
  // The power comes after FixNumber and can push the value out of its unit's range again, so every
  // caller has to normalise the result.
  value *= static_cast<double>(
      std::pow(row.ProfitPerUpgradeCoefficient, static_cast<float>(level_upgrade)));
}

}  // namespace

void EarningManager::OnSingletonAwake() {
  ActionManagerExtension::RegisterActionEvent(
      this, ActionEnums::ActionID::UpdateEarningCoins,
      EventCallback::Bind<&EarningManager::HandleUpdateEarningCoins>(this));
  ReadEquipmentBonus();
}

void EarningManager::OnSingletonDestroy() {
  // The dispatcher may already be gone while the scene is torn down.
  if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::Instance) {
    // The callback holds a pointer to this manager, so it has to leave the dispatcher before the
    // manager goes. It is bound just as it was at registration.
    dispatcher->RemoveEvent(ActionEnums::ActionID::UpdateEarningCoins,
                            EventCallback::Bind<&EarningManager::HandleUpdateEarningCoins>(this));
  }
}

void EarningManager::HandleUpdateEarningCoins() {
  // The bonus is read first because RefreshProfit applies it through GetRealEarning.
  ReadEquipmentBonus();
  RefreshProfit();
}

void EarningManager::ReadEquipmentBonus() {
  // Cleared first, so that without game data the bonus is zero per cent rather than the last one
  // read.
  profit_data = 0.0;
  profit_unit = 0;
  if (const GameData* data = GameData::InstanceAwake()) {
    data->GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins, profit_data, profit_unit);
  }
}

void EarningManager::RegisterData(const ItemNodeData& row) {
  // The list keeps the row's address, not a copy, so the row must outlive its registration.
  // Several cars of one level give several entries.
  _DataInMining.push_back(&row);
  RefreshProfit();
}

void EarningManager::UnRegisterData(const ItemNodeData& row) {
  const auto it =
      std::find_if(_DataInMining.begin(), _DataInMining.end(),
                   [&row](const ItemNodeData* entry) { return entry->Level == row.Level; });
  if (it == _DataInMining.end()) return;
  _DataInMining.erase(it);
  RefreshProfit();
}

void EarningManager::RefreshProfit() {
  // Summed afresh from the list rather than kept by adding and subtracting: a profit upgrade
  // bought between a car's registration and its removal would otherwise leave the sum off.
  _ProfitPerSec = 0.0;
  _ProfitUnit = 0;
  for (const ItemNodeData* row : _DataInMining) {
    double value = 0.0;
    int unit = 0;
    RowProfit(*row, value, unit);
    Helper::AddValue(_ProfitPerSec, _ProfitUnit, value, unit);
  }
  // GetRealEarning changes its arguments in place, so it works on a copy and the raw sum stays
  // free of multipliers.
  _RealProfitPerSec = _ProfitPerSec;
  _RealProfitUnit = _ProfitUnit;
  GetRealEarning(_RealProfitPerSec, _RealProfitUnit);
  if (UIGameManager* hud = UIGameManager::Instance) hud->RefreshProfitPerSec();
}

void EarningManager::EarningRate(double& value, int& unit) const {
  BoardProfit(value, unit);
  GetRealEarning(value, unit);
}

void EarningManager::BoardProfit(double& value, int& unit) {
  value = 0.0;
  unit = 0;
  if (const GameManager* board = GameManager::Instance) {
    for (const auto& column : board->_ItemNode) {
      for (const NodeComponent* node : column) {
        // Empty cells and boxes both come out of the cast as null and are skipped. The grid is
        // read directly here, independent of the registration list.
        const auto* car = dynamic_cast<const BasePlaneComponent*>(node);
        if (!car || !car->IsIdleGold || !car->IsIdleMinerGold || !car->_ItemNodeData) continue;
        double carValue = 0.0;
        int carUnit = 0;
        RowProfit(*car->_ItemNodeData, carValue, carUnit);
        Helper::AddValue(value, unit, carValue, carUnit);
      }
    }
  }
}

void EarningManager::Update() {
  // The buckets form a ring of eleven. Once the current one holds a minute, the next is cleared
  // and filled, which drops the oldest minute; after index 10 comes index 0.
  if (paid_[current_].seconds >= kSecondsPerBucket) {
    current_ = (current_ + 1) % paid_.size();
    paid_[current_] = {};
  }
  paid_[current_].seconds += platform::Time::deltaTime();
}

void EarningManager::RecordPaid(double value, int unit) {
  Helper::AddValue(paid_[current_].value, paid_[current_].unit, value, unit);
}

void EarningManager::AverageEarningRate(double& value, int& unit) const {
  value = 0.0;
  unit = 0;
  double seconds = 0.0;
  // Buckets not yet used add nothing to either sum, so a part-filled ring still averages
  // correctly: 1800 coins over 180 seconds make 10 a second.
  for (const PaidMinute& minute : paid_) {
    Helper::AddValue(value, unit, minute.value, minute.unit);
    seconds += minute.seconds;
  }
  // EarningRate overwrites the totals gathered so far. Leaving here also keeps the division below
  // away from zero seconds.
  if (seconds < kSecondsPerBucket) {
    EarningRate(value, unit);
    return;
  }
  value /= seconds;
  Helper::FixUnit(value, unit);
}

void EarningManager::EarningsFor(double seconds, double& value, int& unit) {
  value = 0.0;
  unit = 0;
  if (const EarningManager* manager = Instance) manager->AverageEarningRate(value, unit);
  // The floor applies to the rate, before the seconds are multiplied in: 60 seconds are worth at
  // least 60 coins, while zero or negative seconds are worth nothing.
  if (unit == 0 && !(value >= 1.0)) value = 1.0;
  value *= std::max(0.0, seconds);
  Helper::FixUnit(value, unit);
}

void EarningManager::CapToEarnings(double seconds, double& value, int& unit) {
  double cap = 0.0;
  int capUnit = 0;
  EarningsFor(seconds, cap, capUnit);
  Helper::FixUnit(value, unit);
  // Both amounts are normalised by now, so they can be compared. With a cap of 300, a reward of
  // 500 becomes 300 and one of 200 stays as it is.
  if (Helper::IsSmaller(cap, capUnit, value, unit)) {
    value = cap;
    unit = capUnit;
  }
}

void EarningManager::GetRealEarning(double& value, int& unit) const {
  Helper::AddPercents(value, unit, profit_data, profit_unit);
  // The two boosts add up rather than multiply each other: with 1 and 2, an amount of 100 becomes
  // 100 + 100 + 200 = 400. A boost of 0 changes nothing.
  value =
      value + value * Contains::MultiRewardFromCoins + value * Contains::MultiRewardFromLuckyWheel;
  Helper::FixUnit(value, unit);
}

std::string EarningManager::GetProfitPerSec() {
  ApplicationManager* application = ApplicationManager::Instance;
  if (!application) return {};
  return application->AppendFromCashUnit(_RealProfitPerSec, _RealProfitUnit, 2);
}

void EarningManager::SetCoins(double quantity, int unit) { UpdateEarning(quantity, unit); }

void EarningManager::UpdateEarning(double rawCoins, int unit) {
  // This only credits the coins; a payment counts towards the average through RecordPaid.
  Ledger::CreditCoins(rawCoins, unit, LedgerEnums::Source::Earning);
}

void EarningManager::GetIdleEarning(const ItemNodeData& row, int level_upgrade, double& value,
                                    int& unit) {
  CycleAmount(row, level_upgrade, 1.0f, value, unit);
  if (const EarningManager* manager = Instance) {
    manager->GetRealEarning(value, unit);
  } else {
    Helper::FixUnit(value, unit);
  }
  // The floor comes last, once either branch has normalised the amount.
  AtLeastOneCoin(value, unit);
}

void EarningManager::GetTapEarning(const ItemNodeData& row, int level_upgrade, double& value,
                                   int& unit) {
  CycleAmount(row, level_upgrade, GameConfig::PercentCoinEarnFromHitItem, value, unit);
  Helper::FixUnit(value, unit);
  AtLeastOneCoin(value, unit);
}
