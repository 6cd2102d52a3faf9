// Saving and settling the pending cash-out.
#include "server/PendingCashing.h"

#include "core/Ledger.h"
#include "platform/settings_store.h"

namespace {

// Keeps one cash-out record in the settings store and moves money together with it. Begin() debits
// the ledger and writes the record, and one of the two settling calls later removes it:
// SettlePaid() leaves the debit standing, SettleRefused() credits the amount back. The debit or
// credit shares a settings batch with the record's own writes, so balance and record change
// together.
constexpr const char* kFenKey = "CashingPendingFen";
constexpr const char* kIdKey = "CashingPendingId";
constexpr const char* kOpenIdKey = "CashingPendingOpenId";

void Clear(platform::SettingsStore& store) {
  store.DeleteKey(kFenKey);
  store.DeleteKey(kIdKey);
  store.DeleteKey(kOpenIdKey);
}

}  // namespace

std::optional<PendingCashing> PendingCashing::Load() {
  const platform::SettingsStore& store = platform::SettingsStore::Current();
  PendingCashing cashing{store.GetInt(kFenKey, 0), store.GetString(kIdKey, ""),
                         store.GetString(kOpenIdKey, "")};
  // The open id may be empty and the record still counts; callers have to check it themselves.
  if (cashing.fen <= 0 || cashing.requestId.empty()) return std::nullopt;
  return cashing;
}

bool PendingCashing::Begin(const PendingCashing& cashing) {
  platform::SettingsStore& store = platform::SettingsStore::Current();
  const platform::SettingsStore::Batch batch(store);
  // One record: a second cash-out while one waits would overwrite what the first may refund.
  if (Load()) return false;
  // The amount is tested before the ledger is touched, and a failed debit returns before any
  // record key is written. The request id must not be empty, because Load() would take such a
  // record for none.
  if (cashing.fen <= 0 || !Ledger::DebitRedPackFen(cashing.fen, LedgerEnums::Source::CashOut)) {
    return false;
  }
  store.SetInt(kFenKey, static_cast<int>(cashing.fen));
  store.SetString(kIdKey, cashing.requestId);
  store.SetString(kOpenIdKey, cashing.openId);
  return true;
}

void PendingCashing::SettlePaid() {
  platform::SettingsStore& store = platform::SettingsStore::Current();
  const platform::SettingsStore::Batch batch(store);
  Clear(store);
}

void PendingCashing::SettleRefused() {
  const std::optional<PendingCashing> pending = Load();
  platform::SettingsStore& store = platform::SettingsStore::Current();
  const platform::SettingsStore::Batch batch(store);
  // The amount comes from the saved record, not from the caller, so a second call finds no record
  // and credits nothing. Clear() runs either way and also removes an incomplete record.
  if (pending) Ledger::CreditRedPackFen(pending->fen, LedgerEnums::Source::CashOutRefund);
  Clear(store);
}
