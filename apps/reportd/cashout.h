// The cash-out endpoint and its status query, apart from the HTTP layer: each takes the
// request body (the envelope) and gives the answer to send.
#pragma once

#include <cstdint>
#include <string_view>

#include "answer.h"
#include "envelope.h"
#include "report_store.h"

namespace reportd {

// {"app_id", "openid", "amount", "desc", "user_id"[, "request_id"]}: pays when the open id
// stays within `limitFen`; a request id seen before answers as it did the first time, or
// with a parameter error when it came then with another open id or amount. Every text
// field must be clean text (request_fields.h).
RouteAnswer CashOut(ReportStore& store, const Envelope& envelope, std::int64_t limitFen,
                    std::string_view body);
// {"openid", "request_id"} -> "data" {"state": "paid" | "refused" | "unknown"}; "unknown"
// voids the id, so the request itself is refused if it still comes; another open id's id
// is a query error.
RouteAnswer CashOutStatus(ReportStore& store, const Envelope& envelope, std::string_view body);

}  // namespace reportd
