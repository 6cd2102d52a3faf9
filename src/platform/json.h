// JSON reading and writing for the game (nlohmann/json behind the engine layer's name).
#pragma once

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace platform
