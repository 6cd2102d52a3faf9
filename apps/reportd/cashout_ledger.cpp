// A request id's first row is its outcome for ever: paid, refused (over the limit) or void
// (answered "unknown" before it came). The row speaks only for its own open id and amount:
// the same id with others is told nothing of it. The limit counts paid rows only.
#include "cashout_ledger.h"

#include <charconv>

namespace reportd {
namespace {

std::int64_t ToInt(const std::optional<std::string>& text) {
  std::int64_t value = 0;
  if (text) std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

CashoutOutcome OutcomeOf(const std::string& result) {
  if (result == "paid") return CashoutOutcome::Paid;
  if (result == "void") return CashoutOutcome::Voided;
  if (result == "other") return CashoutOutcome::NotItsRequestId;
  return CashoutOutcome::OverLimit;
}

}  // namespace

CashoutOutcome DecideCashout(sql::Session& session, const CashoutRequest& request,
                             std::int64_t limitFen, std::int64_t now) {
  if (!request.requestId.empty()) {
    const sql::Params key = {request.requestId, request.openid, std::to_string(request.amountFen)};
    if (auto seen = session.Value(sql::kCashoutResult, key)) return OutcomeOf(*seen);
  }
  const std::int64_t paidFen = ToInt(session.Value(sql::kPaidFen, {request.openid}));
  // Compared as a subtraction so that no sum of amounts can overflow.
  const bool paid = request.amountFen <= limitFen - paidFen;
  session.Run(
      sql::kInsertCashout,
      {request.openid, request.appId, request.userId, std::to_string(request.amountFen),
       request.description, paid ? "paid" : "refused", std::to_string(now), request.requestId});
  return paid ? CashoutOutcome::Paid : CashoutOutcome::OverLimit;
}

CashoutState DecideCashoutState(sql::Session& session, const std::string& openid,
                                const std::string& requestId, std::int64_t now) {
  if (auto seen = session.Value(sql::kCashoutState, {requestId, openid})) {
    if (*seen == "other") return CashoutState::NotItsRequestId;
    return *seen == "paid" ? CashoutState::Paid : CashoutState::Refused;
  }
  session.Run(sql::kInsertCashout,
              {openid, "", "", "0", "", "void", std::to_string(now), requestId});
  return CashoutState::Unknown;
}

}  // namespace reportd
