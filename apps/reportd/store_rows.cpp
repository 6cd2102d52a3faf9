// Texts that are not valid UTF-8 are stored with replacement characters rather than refused.
#include "store_rows.h"

#include "platform/json.h"

namespace reportd {

std::string StorableText(const std::string& text) {
  const std::string quoted =
      platform::Json(text).dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  std::string valid = platform::Json::parse(quoted).get<std::string>();
  for (std::size_t at = valid.find('\0'); at != std::string::npos; at = valid.find('\0', at)) {
    valid.replace(at, 1, "\xEF\xBF\xBD");
  }
  return valid;
}

std::string FieldsText(const std::vector<std::pair<std::string, std::string>>& fields) {
  platform::Json list = platform::Json::array();
  for (const auto& [key, value] : fields) list.push_back({key, value});
  return list.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

void PutColumn(platform::Json& row, const std::string& name, const std::string& text, bool isInt) {
  if (name == "fields") {
    row[name] = platform::Json::parse(text, nullptr, false);
  } else if (isInt) {
    row[name] = std::stoll(text);
  } else {
    row[name] = text;
  }
}

}  // namespace reportd
