// The money ledger's routines, its saturation rules and its debug tally.
#include "core/Ledger.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/ActionManagerExtension.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

using Currency = LedgerEnums::Currency;
using Source = LedgerEnums::Source;
using Action = ActionEnums::ActionID;

// The value a big amount stops at, at the largest unit the save holds.
constexpr double kSaturatedValue = 10000.0;
// The stored number is in yuan although the ledger works in fen. With another key RedPackFen would
// find no value and report an existing balance as 0.
constexpr const char* kRedPackAmountKey = "RedPackAmount";
constexpr double kFenPerYuan = 100.0;
// The most fen the stored single-precision yuan gives back exactly: a float's rounding error
// stays under half a fen up to 2^23 fen (83 886.08 yuan), so a saturated balance reads back as
// it was written.
constexpr long long kLargestFen = 1LL << 23;

// What went in and what went out for one pair of currency and source. The two sides are never
// netted against each other.
struct Flow {
  LedgerTally credits;
  LedgerTally debits;
};

// Indexed by currency, then source, with the enum values themselves and no bounds check, so the
// enumerators must stay below their two counts.
std::array<std::array<Flow, LedgerEnums::SourceCount>, LedgerEnums::CurrencyCount> g_tally;

Flow& FlowOf(Currency currency, Source source) {
  return g_tally[static_cast<std::size_t>(currency)][static_cast<std::size_t>(source)];
}

std::string Describe(Currency currency, Source source) {
  return std::string(EnumName(currency)) + " from " + std::string(EnumName(source));
}

// Returns false in every case, so a caller can log and reject in a single return statement.
bool Refuse(std::string_view what, Currency currency, Source source) {
  platform::Log::Error("ledger: " + std::string(what) + " of " + Describe(currency, source) +
                       " refused");
  return false;
}

// NaN and infinity fail the first test. Zero passes, and the callers treat it as a success that
// changes nothing.
bool UsableAmount(double value) { return std::isfinite(value) && value >= 0.0; }

// For coins and coca, where the running sum and the new amount may have different units and need
// aligning.
void AddBig(LedgerTally& tally, double value, int unit) {
  ++tally.count;
  Helper::AddValue(tally.value, tally.unit, value, unit);
}

// For diamonds and fen, which are plain counts: the tally's unit is left untouched.
void AddWhole(LedgerTally& tally, long long amount) {
  ++tally.count;
  tally.value += static_cast<double>(amount);
}

// The largest unit a saved amount may have; beyond it a restart would cut the balance.
int LargestUnit() { return std::max(PlayerData::LoadedLimits.largestUnit, 0); }

// A big balance that went past the largest unit (or stopped being finite) stops there.
bool Saturate(double& value, int& unit) {
  // The largest unit itself is still allowed. The replacement value of 10000 is also the highest
  // that FixUnit leaves alone, so a saturated balance stays in normalised form.
  if (std::isfinite(value) && unit <= LargestUnit()) return false;
  value = kSaturatedValue;
  unit = LargestUnit();
  return true;
}

// Folds a negative unit (never a real amount) into unit 0.
void Canonical(double& value, int& unit) {
  // For example (5000, -1) becomes (5, 0). Amounts at unit 0 or above are left as they are, not
  // expanded.
  if (unit < 0) Helper::FixNumber(value, unit);
}

// Adds to a big balance; the tally gets what the balance really gained.
void CreditBig(double& balance, int& balanceUnit, double value, int unit, LedgerTally& tally) {
  // AddValue overwrites the balance, and the real gain can only be worked out from the old one.
  const double before = balance;
  const int beforeUnit = balanceUnit;
  Helper::AddValue(balance, balanceUnit, value, unit);
  if (Saturate(balance, balanceUnit)) {
    // Replaces the local amount with the part that fitted. With a largest unit of 5, (9000, 5)
    // plus (3000, 5) becomes (12, 6), is cut to (10000, 5), and the tally receives only the
    // equivalent of (1000, 5). A balance already at the limit adds zero, but the credit is still
    // counted.
    Helper::MinusValue(balance, balanceUnit, before, beforeUnit, value, unit);
  }
  AddBig(tally, value, unit);
}

// Callers must have checked that the balance covers the amount: MinusValue would otherwise stop at
// zero while the tally still took the full price.
void DebitBig(double& balance, int& balanceUnit, double value, int unit, LedgerTally& tally) {
  // The balance can be both input and output because the inputs are passed by value. The result
  // comes back expanded, so it is normalised again: (5, 2) less (1, 2) gives (4000000, 0), then
  // (4000, 1).
  Helper::MinusValue(balance, balanceUnit, value, unit, balance, balanceUnit);
  Helper::FixUnit(balance, balanceUnit);
  AddBig(tally, value, unit);
}

// One form per quantity, so that the units alone can decide: normalised, then a value of 10
// or less at a unit above 0 (such as (5, 1), or a price written that way) is taken down a unit.
void Comparable(double& value, int& unit) {
  // Without this step, (0.005, 2) and (5000, 0), both 5000 coins, would be two units apart and
  // IsEqualOrSmaller would reject the first as a price for the second.
  Canonical(value, unit);
  Helper::FixUnit(value, unit);
  // An empty amount must end at unit 0. Left at unit 8, it would pass as covering 5 coins, because
  // a lead of six units decides without looking at the values.
  if (!(value > 0.0)) {
    unit = 0;
    return;
  }
  // FixUnit already caps the value at 10000, so above unit 0 it ends up over 10 and at most 10000,
  // which gives each quantity a single unit.
  while (value <= 10.0 && unit > 0) {
    value *= 1000.0;
    --unit;
  }
}

void StoreRedPackFen(long long fen) {
  PlayerData::SavePref(kRedPackAmountKey,
                       static_cast<float>(static_cast<double>(fen) / kFenPerYuan));
}

platform::Json TallyJson(const LedgerTally& tally) {
  return platform::Json::array({tally.value, tally.unit});
}

}  // namespace

// Works on copies, so the caller's balance keeps its form. A negative or non-finite price is never
// covered, which is why the big-amount debits need no check of their own.
bool Ledger::Covers(double balance, int balanceUnit, double price, int priceUnit) {
  if (!UsableAmount(price)) return false;
  Comparable(balance, balanceUnit);
  Comparable(price, priceUnit);
  // Not IsSmaller: a balance short of the price by rounding dust alone covers it.
  return Helper::IsEqualOrSmaller(balance, balanceUnit, price, priceUnit);
}

// A credit of zero succeeds without touching the tally, the save or the display event. Unless save
// is Now, the new balance is only in memory and the caller has to save it later.
bool Ledger::CreditCoins(double value, int unit, Source source, LedgerSave save) {
  if (!UsableAmount(value)) return Refuse("credit", Currency::Coins, source);
  if (value == 0.0) return true;
  Canonical(value, unit);
  CreditBig(PlayerData::Coins, PlayerData::CoinUnit, value, unit,
            FlowOf(Currency::Coins, source).credits);
  if (save == LedgerSave::Now) PlayerData::SaveCoins();
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUICoins);
  return true;
}

bool Ledger::CoversCoins(double value, int unit) {
  return Covers(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
}

// Being short of coins returns false without a log entry and leaves everything unchanged. Unlike a
// credit, a debit has no option to postpone the save.
bool Ledger::DebitCoins(double value, int unit, Source source) {
  if (!CoversCoins(value, unit)) return false;
  if (value == 0.0) return true;
  // Covers converted only its own copies, so the price may still have a negative unit here.
  Canonical(value, unit);
  DebitBig(PlayerData::Coins, PlayerData::CoinUnit, value, unit,
           FlowOf(Currency::Coins, source).debits);
  PlayerData::SaveCoins();
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUICoins);
  return true;
}

// Follows the same steps as CreditCoins, but saves on every non-zero credit.
bool Ledger::CreditCoca(double value, int unit, Source source) {
  if (!UsableAmount(value)) return Refuse("credit", Currency::Coca, source);
  if (value == 0.0) return true;
  Canonical(value, unit);
  CreditBig(PlayerData::Coca, PlayerData::CocaUnit, value, unit,
            FlowOf(Currency::Coca, source).credits);
  PlayerData::SaveCoca();
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUICoca);
  return true;
}

bool Ledger::CoversCoca(double value, int unit) {
  return Covers(PlayerData::Coca, PlayerData::CocaUnit, value, unit);
}

bool Ledger::DebitCoca(double value, int unit, Source source) {
  if (!CoversCoca(value, unit)) return false;
  if (value == 0.0) return true;
  Canonical(value, unit);
  DebitBig(PlayerData::Coca, PlayerData::CocaUnit, value, unit,
           FlowOf(Currency::Coca, source).debits);
  PlayerData::SaveCoca();
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUICoca);
  return true;
}

bool Ledger::CreditDiamonds(int diamonds, Source source) {
  if (diamonds < 0) return Refuse("credit", Currency::Diamonds, source);
  if (diamonds == 0) return true;
  // Measuring the room first avoids overflowing the addition. It relies on the current count not
  // being negative. With room for 3, a credit of 10 adds 3, tallies 3 and still returns true.
  const int room = std::numeric_limits<int>::max() - PlayerData::Diamonds;
  const int gained = std::min(diamonds, room);
  PlayerData::Diamonds += gained;
  AddWhole(FlowOf(Currency::Diamonds, source).credits, gained);
  PlayerData::SaveDiamonds();
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUIDiamonds);
  return true;
}

bool Ledger::DebitDiamonds(int diamonds, Source source) {
  // Subtracting a negative number would raise the balance, so it is refused before the comparison
  // below, which it could pass.
  if (diamonds < 0) return Refuse("debit", Currency::Diamonds, source);
  if (diamonds > PlayerData::Diamonds) return false;
  if (diamonds == 0) return true;
  PlayerData::Diamonds -= diamonds;
  AddWhole(FlowOf(Currency::Diamonds, source).debits, diamonds);
  PlayerData::SaveDiamonds();
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUIDiamonds);
  return true;
}

// Returns -1 for an unusable amount. Rounding matters because 0.29 * 100 is slightly under 29 in
// doubles and would be truncated to 28.
long long Ledger::YuanToFen(double yuan) {
  if (!UsableAmount(yuan)) return -1;
  const double fen = std::round(yuan * kFenPerYuan);
  // The limit is tested while the number is still a double, since converting one too large for
  // long long is undefined.
  return fen >= static_cast<double>(kLargestFen) ? kLargestFen : static_cast<long long>(fen);
}

// The balance is read from the preferences on each call, with no copy held here. Rounding to fen
// removes the error of the stored float.
long long Ledger::RedPackFen() {
  const long long fen =
      YuanToFen(static_cast<double>(PlayerData::LoadPref(kRedPackAmountKey, 0.0f)));
  // A damaged or negative stored balance reads as empty, as the other balances do.
  return fen < 0 ? 0 : fen;
}

bool Ledger::CreditRedPackFen(long long fen, Source source) {
  if (fen < 0) return Refuse("credit", Currency::RedPack, source);
  if (fen == 0) return true;
  const long long before = RedPackFen();
  // Comparing with the remaining room keeps a huge fen from overflowing the sum. From 8388000, a
  // credit of 1000 stops at 8388608 and 608 is tallied.
  const long long after = fen >= kLargestFen - before ? kLargestFen : before + fen;
  StoreRedPackFen(after);
  AddWhole(FlowOf(Currency::RedPack, source).credits, after - before);
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUIRedPack);
  return true;
}

bool Ledger::DebitRedPackFen(long long fen, Source source) {
  if (fen < 0) return Refuse("debit", Currency::RedPack, source);
  const long long before = RedPackFen();
  if (fen > before) return false;
  if (fen == 0) return true;
  StoreRedPackFen(before - fen);
  AddWhole(FlowOf(Currency::RedPack, source).debits, fen);
  ActionManagerExtension::PostActionEvent(nullptr, Action::RefreshUIRedPack);
  return true;
}

// The reference points into the live tally, so later movements and ResetTally show through it.
// Copy it to keep a snapshot.
const LedgerTally& Ledger::Credits(Currency currency, Source source) {
  return FlowOf(currency, source).credits;
}

const LedgerTally& Ledger::Debits(Currency currency, Source source) {
  return FlowOf(currency, source).debits;
}

namespace {

// Adds up one side of a currency over its sources; pick chooses credits or debits.
template <class Pick>
LedgerTally Sum(Currency currency, Pick pick) {
  LedgerTally total;
  for (const Flow& flow : g_tally[static_cast<std::size_t>(currency)]) {
    const LedgerTally& tally = pick(flow);
    total.count += tally.count;
    // These two carry units that can differ between sources, so their values can't simply be
    // added.
    if (currency == Currency::Coins || currency == Currency::Coca) {
      Helper::AddValue(total.value, total.unit, tally.value, tally.unit);
    } else {
      total.value += tally.value;
    }
  }
  return total;
}

}  // namespace

LedgerTally Ledger::TotalCredits(Currency currency) {
  return Sum(currency, [](const Flow& flow) -> const LedgerTally& { return flow.credits; });
}

LedgerTally Ledger::TotalDebits(Currency currency) {
  return Sum(currency, [](const Flow& flow) -> const LedgerTally& { return flow.debits; });
}

platform::Json Ledger::TallyToJson() {
  platform::Json json = platform::Json::object();
  for (const auto& [currencyName, currency] : EnumText<Currency>::Names) {
    platform::Json sources = platform::Json::object();
    for (const auto& [sourceName, source] : EnumText<Source>::Names) {
      const Flow& flow = FlowOf(currency, source);
      // Sources without movements are left out, so an idle currency appears as an empty object.
      if (flow.credits.count == 0 && flow.debits.count == 0) continue;
      sources[std::string(sourceName)] = {{"credits", flow.credits.count},
                                          {"credited", TallyJson(flow.credits)},
                                          {"debits", flow.debits.count},
                                          {"debited", TallyJson(flow.debits)}};
    }
    json[std::string(currencyName)] = std::move(sources);
  }
  return json;
}

// Clears only the statistics; the player's balances are not touched.
void Ledger::ResetTally() { g_tally = {}; }
