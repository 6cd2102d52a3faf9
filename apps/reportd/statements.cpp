// The dump queries name their columns so that both backends give the same JSON rows.
#include "statements.h"

#include <stdexcept>

namespace reportd::sql {

// Builds the SQL text whose shape depends on the call: the insert for a given number of reports
// and the query for a named dump. `rows` must be at least 1, since with 0 the text would end after
// VALUES.
std::string InsertReports(int rows) {
  std::string text = "INSERT INTO reports(kind, query, fields, received_at) VALUES";
  for (int row = 0; row < rows; ++row) {
    // Numbering runs on across rows: row 2 starts at 2 * 4 + 1 = 9 and becomes ($9, $10, $11,
    // $12).
    const int first = row * 4 + 1;
    text += row == 0 ? " (" : ", (";
    for (int column = 0; column < 4; ++column) {
      text += (column == 0 ? "$" : ", $") + std::to_string(first + column);
    }
    text += ")";
  }
  return text;
}

// The name only selects one of the fixed texts and is not itself put into the SQL.
const char* DumpQuery(const std::string& table) {
  if (table == "reports") {
    return "SELECT id, kind, query, fields, received_at FROM reports ORDER BY id";
  }
  if (table == "wheel") {
    return "SELECT id, user_id, package_id, received_at FROM wheel_requests ORDER BY id";
  }
  if (table == "cashouts") {
    // kInsertCashout stores an empty request id as NULL; COALESCE turns it back into an empty
    // string for the dump.
    return "SELECT id, openid, app_id, user_id, amount_fen, description, result, received_at,"
           " COALESCE(request_id, '') AS request_id FROM cashouts ORDER BY id";
  }
  throw std::invalid_argument("unknown table " + table + " (reports, wheel or cashouts)");
}

}  // namespace reportd::sql
