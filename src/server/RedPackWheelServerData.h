// Rows of the red-pack wheel table as the report server sends them, and their reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every field is the text as sent; numbers sent as JSON numbers keep their JSON text.
struct RedPackWheelServerData {
  std::string id;
  std::string index;     // round: below 101 a scripted round, 101 and above a random round
  std::string location;  // sector 1..8
  std::string price;     // yuan
  std::string probability;
  std::optional<std::string> dynamic;  // present only on rows of the doubled table
};

struct RedPackWheelServerResult {
  std::vector<RedPackWheelServerData> data;

  // Reads {"data": [rows]}. A field that is missing or null reads as "" (dynamic: absent);
  // anything else that is not a string or number, a row that is not an object, or "data"
  // that is not an array is an error, described in `error`.
  static std::optional<RedPackWheelServerResult> Read(std::string_view json, std::string& error);
};
