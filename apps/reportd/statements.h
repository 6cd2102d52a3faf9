// The SQL of the storage, written once for both backends: parameters are $1, $2, ... (SQLite
// binds them by name), values travel as bound text, never spliced into the statement.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace reportd::sql {

inline constexpr const char* kInsertWheelRequest =
    "INSERT INTO wheel_requests(user_id, package_id, received_at) VALUES($1, $2, $3)";
// The first outcome of request id $1, or 'other' when that row is another open id's ($2) or,
// once decided, another amount's ($3).
inline constexpr const char* kCashoutResult =
    "SELECT CASE WHEN openid <> $2 OR (result <> 'void' AND amount_fen <> $3) THEN 'other'"
    " ELSE result END FROM cashouts WHERE request_id = $1";
// The state of request id $1, or 'other' when it belongs to another open id than $2.
inline constexpr const char* kCashoutState =
    "SELECT CASE WHEN openid <> $2 THEN 'other' ELSE result END FROM cashouts"
    " WHERE request_id = $1";
inline constexpr const char* kPaidFen =
    "SELECT COALESCE(SUM(amount_fen), 0) FROM cashouts WHERE openid = $1 AND result = 'paid'";
inline constexpr const char* kInsertCashout =
    "INSERT INTO cashouts(openid, app_id, user_id, amount_fen, description, result,"
    " received_at, request_id) VALUES($1, $2, $3, $4, $5, $6, $7, NULLIF($8, ''))";
inline constexpr const char* kInsertLogin =
    "INSERT INTO logins(access_token, refresh_token, openid, created_at) VALUES($1, $2, $3, $4)";
inline constexpr const char* kOpenIdOfToken = "SELECT openid FROM logins WHERE access_token = $1";

// Reports are inserted by up to this many rows a statement.
inline constexpr int kReportsPerInsert = 32;
// The insert of `rows` reports (kind, query, fields, received_at): $1..$4 the first row,
// $5..$8 the second, ...
std::string InsertReports(int rows);

// The query behind `--dump TABLE`; throws std::invalid_argument for an unknown name.
const char* DumpQuery(const std::string& table);

using Params = std::vector<std::string>;

// One connection inside one open transaction, as the decisions shared by both backends see it.
class Session {
 public:
  virtual ~Session() = default;
  // The first column of the first row, or nothing when there is no row.
  virtual std::optional<std::string> Value(const std::string& statement, const Params& params) = 0;
  virtual void Run(const std::string& statement, const Params& params) = 0;
};

}  // namespace reportd::sql
