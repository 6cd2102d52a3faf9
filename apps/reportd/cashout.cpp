// Answers keep the game's form: code "success" with "提现成功", or "error" with the message the
// game shows. A store that cannot be reached answers 503, which the game treats as an
// exchange to settle later, never as a refusal.
#include "cashout.h"

#include <cstdio>
#include <optional>

#include "platform/json.h"
#include "request_fields.h"

namespace reportd {
namespace {

using platform::Json;

// "0.3" -> 30 fen; rejects anything but a plain positive decimal with up to two decimals.
std::optional<std::int64_t> ParseFen(const std::string& amount) {
  // Twelve characters keep the whole part below 10^12, so neither the digit loop nor the later
  // multiplication by 100 can overflow 64 bits.
  if (amount.empty() || amount.size() > 12) return std::nullopt;
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  int decimals = 0;
  bool point = false;
  for (const char c : amount) {
    // Only the first point is taken here; a second one falls through to the rejection, as do
    // signs, spaces and exponents.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (point) {
        if (++decimals > 2) return std::nullopt;
        fraction = fraction * 10 + (c - '0');
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // A single decimal stands for tens of fen: "0.3" leaves fraction 3, which becomes 30, while
  // "12.05" already has 5 from two decimals and gives 1205.
  if (decimals == 1) fraction *= 10;
  const std::int64_t fen = whole * 100 + fraction;
  // Catches "0" and "0.00", and also a lone ".", which passes the loop without a digit.
  if (fen <= 0) return std::nullopt;
  return fen;
}

// 32 lowercase hexadecimal characters, as the game makes them.
bool IsRequestId(const std::string& id) {
  if (id.size() != 32) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The request object inside the envelope, or the answer that refuses it.
std::optional<Json> Open(const Envelope& envelope, std::string_view body, const char* route,
                         RouteAnswer& refusal) {
  Json request;
  try {
    // With exceptions off, text that is not JSON comes back as a discarded value, which the object
    // check below refuses. The try block is there for the envelope, which throws.
    request = Json::parse(envelope.Open(body), nullptr, false);
  } catch (const std::exception& e) {
    // The precise reason goes to the log only; the caller gets a fixed message.
    std::fprintf(stderr, "%s: refused: %s\n", route, e.what());
    refusal = MakeAnswer(400, Answer("error", "bad envelope"));
    return std::nullopt;
  }
  if (!request.is_object()) {
    refusal = MakeAnswer(400, Answer("error", "bad request"));
    return std::nullopt;
  }
  return request;
}

RouteAnswer Unavailable(const char* route, const StoreUnavailable& e) {
  std::fprintf(stderr, "%s: %s\n", route, e.what());
  return MakeAnswer(503, Answer("error", "服务器繁忙,请稍后再试"));
}

const char* StateName(CashoutState state) {
  switch (state) {
    case CashoutState::Paid:
      return "paid";
    case CashoutState::Refused:
      return "refused";
    case CashoutState::Unknown:
    case CashoutState::NotItsRequestId:
      break;
  }
  return "unknown";
}

}  // namespace

RouteAnswer CashOut(ReportStore& store, const Envelope& envelope, std::int64_t limitFen,
                    std::string_view body) {
  RouteAnswer refusal;
  const std::optional<Json> request = Open(envelope, body, "wxqiye", refusal);
  if (!request) return refusal;
  CashoutRequest cashout{.openid = Field(*request, "openid"),
                         .appId = Field(*request, "app_id"),
                         .userId = Field(*request, "user_id"),
                         .description = Field(*request, "desc"),
                         .requestId = Field(*request, "request_id")};
  const std::optional<std::int64_t> fen = ParseFen(Field(*request, "amount"));
  const bool badId = request->contains("request_id") && !IsRequestId(cashout.requestId);
  if (cashout.openid.empty() || !fen || badId || !HasCleanFields(*request)) {
    return MakeAnswer(200, Answer("error", "提现参数错误"));
  }
  cashout.amountFen = *fen;
  try {
    switch (store.CashOut(cashout, limitFen)) {
      case CashoutOutcome::Paid:
        return MakeAnswer(200, Answer("success", "提现成功"));
      case CashoutOutcome::OverLimit:
        return MakeAnswer(200, Answer("error", "超过提现额度"));
      case CashoutOutcome::NotItsRequestId:
        return MakeAnswer(200, Answer("error", "提现参数错误"));
      case CashoutOutcome::Voided:
        break;
    }
    return MakeAnswer(200, Answer("error", "提现已取消"));
  } catch (const StoreUnavailable& e) {
    return Unavailable("wxqiye", e);
  }
}

RouteAnswer CashOutStatus(ReportStore& store, const Envelope& envelope, std::string_view body) {
  RouteAnswer refusal;
  const std::optional<Json> request = Open(envelope, body, "wxqiye/status", refusal);
  if (!request) return refusal;
  const std::string openid = Field(*request, "openid");
  const std::string requestId = Field(*request, "request_id");
  const RouteAnswer badQuery = MakeAnswer(200, Answer("error", "查询参数错误"));
  if (openid.empty() || !IsRequestId(requestId) || !HasCleanFields(*request)) return badQuery;
  try {
    const CashoutState state = store.QueryCashout(openid, requestId);
    if (state == CashoutState::NotItsRequestId) return badQuery;
    platform::OrderedJson answer = Answer("success", "");
    answer["data"] = {{"state", StateName(state)}};
    return MakeAnswer(200, answer);
  } catch (const StoreUnavailable& e) {
    return Unavailable("wxqiye/status", e);
  }
}

}  // namespace reportd
