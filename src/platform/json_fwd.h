// The JSON type names for headers: nlohmann/json declared, not defined. A file that reads
// or writes JSON includes platform/json.h instead.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace platform
