// Reader of the red-pack wheel table.
#include "server/RedPackWheelServerData.h"

#include "platform/json.h"

namespace {

// Reads one text field; false when its JSON type cannot stand for a text.
bool ReadText(const platform::Json& row, const char* key, std::optional<std::string>& out) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) {
    // A missing or null field is no error: it succeeds without a text, and the caller chooses
    // between "" and absent.
    out.reset();
    return true;
  }
  if (it->is_string()) {
    out = it->get<std::string>();
    return true;
  }
  if (it->is_number()) {
    // A JSON number becomes its own text, so 101 and "101" read the same.
    out = it->dump();
    return true;
  }
  return false;
}

}  // namespace

// All or nothing: the first bad row ends the reading, and rows already read are not returned.
std::optional<RedPackWheelServerResult> RedPackWheelServerResult::Read(std::string_view json,
                                                                       std::string& error) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value, which
  // is tested next.
  const platform::Json root = platform::Json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    error = "answer is not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "answer is not a JSON object";
    return std::nullopt;
  }
  auto data = root.find("data");
  if (data == root.end() || !data->is_array()) {
    error = "\"data\" is not an array";
    return std::nullopt;
  }
  RedPackWheelServerResult result;
  result.data.reserve(data->size());
  std::size_t number = 0;
  for (const platform::Json& row : *data) {
    // Counted before the checks, so error texts number the rows from 1.
    ++number;
    if (!row.is_object()) {
      error = "row " + std::to_string(number) + " is not an object";
      return std::nullopt;
    }
    RedPackWheelServerData item;
    std::optional<std::string> id, index, location, price, probability;
    // Reading stops at the first unusable field, and the message names the row but not the field.
    // "dynamic" goes straight into the item because its absence has to stay visible, while the
    // others fall back to "" below.
    const bool ok = ReadText(row, "id", id) && ReadText(row, "index", index) &&
                    ReadText(row, "location", location) && ReadText(row, "price", price) &&
                    ReadText(row, "probability", probability) &&
                    ReadText(row, "dynamic", item.dynamic);
    if (!ok) {
      error = "row " + std::to_string(number) + " has a field that is not a text or number";
      return std::nullopt;
    }
    item.id = id.value_or("");
    item.index = index.value_or("");
    item.location = location.value_or("");
    item.price = price.value_or("");
    item.probability = probability.value_or("");
    result.data.push_back(std::move(item));
  }
  return result;
}
