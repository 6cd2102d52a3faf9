// The idle income of the board: the profit per second of every registered car, raised by the
// equipment bonus and the coin boosts, and the amounts a car pays per cycle and per tap.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/tables/ItemNodeGroupData.h"

class EarningManager : public Singleton<EarningManager> {
 public:
  // The equipment bonus of the ability IncreaseEarnCoins, in per cent, as a big amount.
  double profit_data = 0.0;
  int profit_unit = 0;
  // One entry per registered car.
  std::vector<const ItemNodeData*> _DataInMining;
  // The raw sum of the registered cars, and the sum after the multipliers.
  double _ProfitPerSec = 0.0;
  int _ProfitUnit = 0;
  double _RealProfitPerSec = 0.0;
  int _RealProfitUnit = 0;

  // The HUD's income label: every registered car, the top row's included.
  double ProfitPerSec() const { return _RealProfitPerSec; }
  int ProfitUnit() const { return _RealProfitUnit; }

  // The coins a second the board really earns: the cars outside the top row (which fire and
  // earn nothing), with their profit upgrades, the equipment bonus and the coin boosts. Every
  // reward worth some seconds of earnings is taken from it, so that it pays what playing
  // would have paid in that time.
  void EarningRate(double& value, int& unit) const;
  // The same without any multiplier: the earning cars' profits with their upgrades.
  static void BoardProfit(double& value, int& unit);
  // What the cars' cycles really paid a second over the last kAverageMinutes of play and the
  // minute under way; the earning rate itself until a minute has been played. The rate counts
  // every car below the top row, also one merged before its cycle ends, and a run of merges
  // leaves little below the row for a while: rewards are worth what playing has been paying.
  static constexpr int kAverageMinutes = 10;
  void AverageEarningRate(double& value, int& unit) const;
  // Counts a cycle's payment (with its multipliers) towards that average.
  void RecordPaid(double value, int unit);
  // `seconds` of the average, never less than one coin a second: a board that earns nothing
  // yet still gets a reward worth its name.
  static void EarningsFor(double seconds, double& value, int& unit);
  // Holds a reward of the design tables to `seconds` of what the board earns (as above, at
  // least one coin a second, which keeps the first levels' rewards whole).
  static void CapToEarnings(double seconds, double& value, int& unit);

  void RegisterData(const ItemNodeData& row);
  // Removes the first entry of the row's level; nothing when there is none.
  void UnRegisterData(const ItemNodeData& row);
  // Applies the equipment bonus and the coin multipliers to an amount, then normalises it.
  void GetRealEarning(double& value, int& unit) const;
  // The real sum with at most 2 decimals.
  std::string GetProfitPerSec();
  // Adds the amount to the coins, saves them and refreshes the counters.
  void SetCoins(double quantity, int unit);
  void UpdateEarning(double rawCoins, int unit);

  // What a car of `row` with `level_upgrade` profit upgrades pays at the end of a cycle (with
  // the multipliers of the running manager, if any) and for a tap (without them); never less
  // than one coin.
  static void GetIdleEarning(const ItemNodeData& row, int level_upgrade, double& value, int& unit);
  static void GetTapEarning(const ItemNodeData& row, int level_upgrade, double& value, int& unit);

 protected:
  void Update() override;
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  void HandleUpdateEarningCoins();
  void ReadEquipmentBonus();
  // Rebuilds both sums from the list and rewrites the HUD's income label.
  void RefreshProfit();

  // The coins the cycles paid, one bucket per minute of play: the last kAverageMinutes and
  // the one being filled (`current_`).
  struct PaidMinute {
    double value = 0.0;
    int unit = 0;
    float seconds = 0.0f;
  };
  std::array<PaidMinute, kAverageMinutes + 1> paid_{};
  std::size_t current_ = 0;
};
