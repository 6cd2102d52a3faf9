// Texts that are not valid UTF-8 are stored with replacement characters rather than refused.
#include "store_rows.h"

#include <algorithm>

#include "platform/json.h"

namespace reportd {

// Converts between the program's values and what the tables hold. On the way in, FieldsText packs
// a report's fields into one JSON text and InsertReports sends the rows in batches through a
// session. On the way out, PutColumn turns a column's text back into a JSON value. StorableText
// cleans a text by a round trip through JSON.
std::string StorableText(const std::string& text) {
  const std::string quoted =
      platform::Json(text).dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  std::string valid = platform::Json::parse(quoted).get<std::string>();
  // The replacement is three bytes without a NUL, so searching again from `at` moves on to the
  // next one. "a", NUL, "b" grows from 3 bytes to 5.
  for (std::size_t at = valid.find('\0'); at != std::string::npos; at = valid.find('\0', at)) {
    valid.replace(at, 1, "\xEF\xBF\xBD");
  }
  return valid;
}

std::string FieldsText(const std::vector<std::pair<std::string, std::string>>& fields) {
  // Starts as an array, so a report without fields gives [] rather than null. Pairs instead of an
  // object keep the order and repeated keys.
  platform::Json list = platform::Json::array();
  for (const auto& [key, value] : fields) list.push_back({key, value});
  return list.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

// 70 reports go out as statements of 32, 32 and 6 rows; an empty list runs none. The caller
// supplies the transaction that holds the statements together.
void InsertReports(sql::Session& session, const std::vector<Report>& reports, std::int64_t now) {
  const std::string at = std::to_string(now);
  for (std::size_t first = 0; first < reports.size(); first += sql::kReportsPerInsert) {
    const std::size_t rows =
        std::min(reports.size() - first, static_cast<std::size_t>(sql::kReportsPerInsert));
    sql::Params params;
    params.reserve(rows * 4);
    for (std::size_t i = first; i < first + rows; ++i) {
      params.insert(params.end(),
                    {reports[i].kind, reports[i].query, FieldsText(reports[i].fields), at});
    }
    session.Run(sql::InsertReports(static_cast<int>(rows)), params);
  }
}

void PutColumn(platform::Json& row, const std::string& name, const std::string& text, bool isInt) {
  if (name == "fields") {
    // With exceptions turned off, text that is not JSON gives a discarded value instead of ending
    // the dump.
    row[name] = platform::Json::parse(text, nullptr, false);
  } else if (isInt) {
    row[name] = std::stoll(text);
  } else {
    row[name] = text;
  }
}

}  // namespace reportd
