// One JSON request to the report server: its full address and body.
#pragma once

#include <map>
#include <string>

namespace Vantor::Server {

struct ServerRequestData {
  std::string Uri;
  std::string Data;
  // Kept for callers that fill it; it is not sent.
  std::map<std::string, std::string> Params;
};

}  // namespace Vantor::Server
