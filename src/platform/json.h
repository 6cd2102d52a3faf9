// JSON reading and writing (nlohmann/json behind the engine layer's names). Only the .cpp
// files that parse or write JSON include this; headers name the types through json_fwd.h.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/json_fwd.h"
