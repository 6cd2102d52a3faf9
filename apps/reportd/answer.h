// The answer body every report-server endpoint of the game speaks, and an answer of a route
// that is independent of the HTTP layer.
#pragma once

#include <string>

#include "platform/json_fwd.h"

namespace reportd {

// {"code", "msg", "error_num", "show_msg", "time"} with "error_num" "0" for "success".
platform::OrderedJson Answer(const std::string& code, const std::string& msg);

struct RouteAnswer {
  int status = 200;
  std::string body;  // JSON text
};

RouteAnswer MakeAnswer(int status, const platform::OrderedJson& body);

}  // namespace reportd
