// Outcome of an encrypted request to the report server.
#pragma once

#include <string_view>

namespace Vantor::Server {

// Unknown and Timeout are never produced: a time-out arrives as NetworkError.
enum class ServerRequestStatus : int {
  Unknown = 0,
  Timeout = 1,
  ServerResultDataError = 2,
  Success = 3,
  ServerError = 4,
  HttpError = 5,
  NetworkError = 6,
};

std::string_view ToString(ServerRequestStatus status);

}  // namespace Vantor::Server
