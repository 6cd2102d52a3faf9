// Amount texts with their caches, and the currency checks and payments.
#include "core/ApplicationManager.h"

#include <algorithm>
#include <cmath>

#include "core/ArgumentOutOfRangeException.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/tables/Unit.h"

namespace {

// Whether the cached counter text still stands for (value, unit).
bool SameCounter(double cachedValue, int cachedUnit, double value, int unit) {
  return unit == cachedUnit && std::trunc(value) == std::trunc(cachedValue);
}

using CurrencyId = CurrencyEnums::CurrencyId;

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

std::string ApplicationManager::AppendPriceFromUnit(double value, int unit) {
  // A whole price carrying a float's last bits (16.000000001) is still 16.
  constexpr double kSlack = 1e-9;
  _StringFast.Clear();
  _StringFast.AppendRounded(std::ceil(value - kSlack * std::max(1.0, std::fabs(value))));
  AppendSuffix(unit);
  return _StringFast.ToString();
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
  // The whole part, which the cache keys on: a balance never shows a coin it does not hold
  // (12.6 coins and a price of 13 would both read "13"), and the same balance always shows the
  // same text, whatever came before.
  _StringFast.AppendRounded(std::trunc(value));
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
      return Ledger::Covers(PlayerData::Diamonds, 0, value, unit);
    case CurrencyId::Coca:
      return Ledger::CoversCoca(value, unit);
    case CurrencyId::Cash:
      return Ledger::CoversCoins(value, unit);
    case CurrencyId::Ads:
      return true;
    case CurrencyId::Lock:
      return false;
    default:
      throw ArgumentOutOfRangeException("id");
  }
}

bool ApplicationManager::IsMinusCurrency(double value, int unit, CurrencyId id,
                                         LedgerEnums::Source source) {
  // The same test first: it refuses Lock and raises the "id" error for unknown ids.
  if (!IsEnoughCurrency(value, unit, id)) return false;
  switch (id) {
    case CurrencyId::Diamonds:
      // Diamonds are whole and held at unit 0: the price is taken at its full size, which the
      // test above kept within the balance.
      return Ledger::DebitDiamonds(static_cast<int>(value * std::pow(1000.0, unit)), source);
    case CurrencyId::Coca:
      return Ledger::DebitCoca(value, unit, source);
    case CurrencyId::Cash:
      return Ledger::DebitCoins(value, unit, source);
    default:  // Ads: nothing to pay
      return true;
  }
}

const std::string& ApplicationManager::GetUnit(int unit) const {
  static const std::string none;
  return _Unit == nullptr ? none : _Unit->GetExtensionWithIndex(unit);
}

void ApplicationManager::AppendSuffix(int unit) {
  if (unit > 0) _StringFast.Append(GetUnit(unit - 1));
}
