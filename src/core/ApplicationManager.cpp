// Amount texts with their caches, and the currency checks and payments.
#include "core/ApplicationManager.h"

#include <cmath>

#include "core/ActionManagerExtension.h"
#include "core/ArgumentOutOfRangeException.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/tables/Unit.h"

namespace {

// Whether the cached counter text still stands for (value, unit).
bool SameCounter(double cachedValue, int cachedUnit, double value, int unit) {
  return unit == cachedUnit && std::trunc(value) == std::trunc(cachedValue);
}

using CurrencyId = CurrencyEnums::CurrencyId;

// One form per quantity, so that the units alone can decide: normalised, then a value of 10
// or less at a unit above 0 (such as (5, 1), or a price written that way) is taken down a unit.
void Canonical(double& value, int& unit) {
  Helper::FixUnit(value, unit);
  if (!(value > 0.0)) {
    unit = 0;
    return;
  }
  while (value <= 10.0 && unit > 0) {
    value *= 1000.0;
    --unit;
  }
}

// Whether (balance, balanceUnit) is at least (price, priceUnit).
bool Covers(double balance, int balanceUnit, double price, int priceUnit) {
  // A price that is not a number can never be paid.
  if (!std::isfinite(price)) return false;
  Canonical(balance, balanceUnit);
  Canonical(price, priceUnit);
  return !Helper::IsSmaller(balance, balanceUnit, price, priceUnit);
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
  return CachedCounterText(value, unit, _CoinsUpdate, _CoinsUnit, _CoinsText);
}

const std::string& ApplicationManager::GetPlayerCocaText(double value, int unit) {
  return CachedCounterText(value, unit, _CocaUpdate, _CocaUnit, _CocaText);
}

const std::string& ApplicationManager::CachedCounterText(double value, int unit,
                                                         double& cachedValue, int& cachedUnit,
                                                         std::string& text) {
  if (SameCounter(cachedValue, cachedUnit, value, unit)) return text;
  _StringFast.Clear();
  _StringFast.AppendRounded(value);
  AppendSuffix(unit);
  // Assigned into the kept string, which reuses its storage.
  text.assign(_StringFast.View());
  cachedValue = value;
  cachedUnit = unit;
  return text;
}

bool ApplicationManager::IsEnoughCurrency(double value, int unit, CurrencyId id) const {
  switch (id) {
    case CurrencyId::Diamonds:
      return Covers(PlayerData::Diamonds, 0, value, unit);
    case CurrencyId::Coca:
      return Covers(PlayerData::Coca, PlayerData::CocaUnit, value, unit);
    case CurrencyId::Cash:
      return Covers(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
    case CurrencyId::Ads:
      return true;
    case CurrencyId::Lock:
      return false;
    default:
      throw ArgumentOutOfRangeException("id");
  }
}

bool ApplicationManager::IsMinusCurrency(double value, int unit, CurrencyId id) {
  // The same test first: it refuses Lock and raises the "id" error for unknown ids.
  if (!IsEnoughCurrency(value, unit, id)) return false;
  switch (id) {
    case CurrencyId::Diamonds:
      // Diamonds are whole and held at unit 0: the price is taken at its full size.
      PlayerData::Diamonds -= static_cast<int>(value * std::pow(1000.0, unit));
      PlayerData::SaveDiamonds();
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
      break;
    case CurrencyId::Coca:
      Helper::MinusValue(PlayerData::Coca, PlayerData::CocaUnit, value, unit, PlayerData::Coca,
                         PlayerData::CocaUnit);
      PlayerData::SaveCoca();
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
      break;
    case CurrencyId::Cash:
      Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, value, unit, PlayerData::Coins,
                         PlayerData::CoinUnit);
      PlayerData::SaveCoins();
      break;
    default:  // Ads: nothing to pay
      break;
  }
  return true;
}

const std::string& ApplicationManager::GetUnit(int unit) const {
  static const std::string none;
  return _Unit == nullptr ? none : _Unit->GetExtensionWithIndex(unit);
}

void ApplicationManager::AppendSuffix(int unit) {
  if (unit > 0) _StringFast.Append(GetUnit(unit - 1));
}
