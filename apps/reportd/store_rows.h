// Row conversions shared by both backends: a report's fields as stored, and a dumped column
// as JSON.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/json_fwd.h"

namespace reportd {

// `text` with every byte that is not part of valid UTF-8, and every NUL, replaced by U+FFFD:
// what both backends can store as text.
std::string StorableText(const std::string& text);
// [["key","value"], ...] in their order.
std::string FieldsText(const std::vector<std::pair<std::string, std::string>>& fields);
// Puts one dumped column into `row`: "fields" as its JSON, integers as numbers.
void PutColumn(platform::Json& row, const std::string& name, const std::string& text, bool isInt);

}  // namespace reportd
