// Amount texts and their caches.
#include "core/ApplicationManager.h"

#include <cmath>

#include "core/tables/Unit.h"

namespace {

// Whether the cached counter text still stands for (value, unit).
bool SameCounter(double cachedValue, int cachedUnit, double value, int unit) {
  return unit == cachedUnit && std::trunc(value) == std::trunc(cachedValue);
}

}  // namespace

std::string ApplicationManager::AppendFromUnit(int value, int unit) {
  _StringFast.Clear();
  _StringFast.AppendInteger(value);
  AppendSuffix(unit);
  return _StringFast.ToString();
}

std::string ApplicationManager::AppendFromUnit(float value, int unit) {
  return AppendFromUnit(static_cast<double>(value), unit);
}

std::string ApplicationManager::AppendFromUnit(double value, int unit) {
  _StringFast.Clear();
  _StringFast.AppendRounded(value);
  AppendSuffix(unit);
  return _StringFast.ToString();
}

std::string ApplicationManager::AppendFromUnit(double value, int unit, int decimal_number) {
  _StringFast.Clear();
  _StringFast.AppendFixed(value, decimal_number);
  AppendSuffix(unit);
  return _StringFast.ToString();
}

std::string ApplicationManager::AppendFromCashUnit(double value, int unit) {
  return AppendFromUnit(value, unit);
}

std::string ApplicationManager::AppendFromCashUnit(double value, int unit, int decimal_number) {
  return AppendFromUnit(value, unit, decimal_number);
}

const std::string& ApplicationManager::GetPlayerCoinsText(double value, int unit) {
  if (SameCounter(_CoinsUpdate, _CoinsUnit, value, unit)) return _CoinsText;
  _StringFast.Clear();
  _StringFast.AppendRounded(value);
  AppendSuffix(unit);
  // Assigned into the kept string, which reuses its storage.
  _CoinsText.assign(_StringFast.View());
  _CoinsUpdate = value;
  _CoinsUnit = unit;
  return _CoinsText;
}

const std::string& ApplicationManager::GetPlayerCocaText(double value, int unit) {
  if (SameCounter(_CocaUpdate, _CocaUnit, value, unit)) return _CocaText;
  _StringFast.Clear();
  _StringFast.AppendRounded(value);
  AppendSuffix(unit);
  _CocaText.assign(_StringFast.View());
  _CocaUpdate = value;
  _CocaUnit = unit;
  return _CocaText;
}

const std::string& ApplicationManager::GetUnit(int unit) const {
  static const std::string none;
  return _Unit == nullptr ? none : _Unit->GetExtensionWithIndex(unit);
}

void ApplicationManager::AppendSuffix(int unit) {
  if (unit > 0) _StringFast.Append(GetUnit(unit - 1));
}
