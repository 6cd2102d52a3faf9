// The money decisions of the cash-out, once for both backends. Each runs inside one
// transaction that the backend has opened with the open id's cash-outs locked against
// every other instance.
#pragma once

#include <cstdint>
#include <string>

#include "report_store.h"
#include "statements.h"

namespace reportd {

CashoutOutcome DecideCashout(sql::Session& session, const CashoutRequest& request,
                             std::int64_t limitFen, std::int64_t now);
CashoutState DecideCashoutState(sql::Session& session, const std::string& openid,
                                const std::string& requestId, std::int64_t now);

}  // namespace reportd
