// The application-wide manager of the game scene: the texts of big amounts with the cached
// coin and coca counters.
#pragma once

#include <limits>
#include <string>

#include "core/TextBuilder.h"

struct Unit;

class ApplicationManager {
 public:
  // Design table of the unit suffixes, set when the game scene starts.
  const Unit* _Unit = nullptr;

  // Amount texts: the number, then the suffix of unit - 1 when unit > 0. Each is built in
  // the manager's one reusable buffer.
  std::string AppendFromUnit(int value, int unit);
  // The value rounded half-to-even to a whole number.
  std::string AppendFromUnit(float value, int unit);
  std::string AppendFromUnit(double value, int unit);
  // At most decimal_number decimals, trailing zero decimals dropped.
  std::string AppendFromUnit(double value, int unit, int decimal_number);
  std::string AppendFromCashUnit(double value, int unit);
  std::string AppendFromCashUnit(double value, int unit, int decimal_number);

  // The counter texts the HUD asks for every frame: the last text of each currency is kept
  // and handed back unchanged while the unit and the whole part of the value stay the same.
  const std::string& GetPlayerCoinsText(double value, int unit);
  const std::string& GetPlayerCocaText(double value, int unit);

  // The suffix of row `unit` of the table, the last row's past its end; empty without a table.
  const std::string& GetUnit(int unit) const;

 private:
  static constexpr int kNoUnit = std::numeric_limits<int>::min();

  void AppendSuffix(int unit);

  double _CoinsUpdate = 0.0;
  int _CoinsUnit = kNoUnit;
  double _CocaUpdate = 0.0;
  int _CocaUnit = kNoUnit;
  std::string _CoinsText;
  std::string _CocaText;
  TextBuilder _StringFast;
};
