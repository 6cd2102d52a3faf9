// Row conversions shared by both backends: a report's fields as stored, and a dumped column
// as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/json_fwd.h"
#include "report_store.h"
#include "statements.h"

namespace reportd {

// `text` with every byte that is not part of valid UTF-8, and every NUL, replaced by U+FFFD:
// what both backends can store as text.
std::string StorableText(const std::string& text);
// [["key","value"], ...] in their order.
std::string FieldsText(const std::vector<std::pair<std::string, std::string>>& fields);
// Inserts `reports` through `session`, several rows a statement.
void InsertReports(sql::Session& session, const std::vector<Report>& reports, std::int64_t now);
// Puts one dumped column into `row`: "fields" as its JSON, integers as numbers.
void PutColumn(platform::Json& row, const std::string& name, const std::string& text, bool isInt);

}  // namespace reportd
