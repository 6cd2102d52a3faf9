// Names of the request outcomes, as they appear in log lines.
#include "server/ServerRequestStatus.h"

namespace Vantor::Server {

// Turns an outcome into the spelling of its enumerator. The switch has no default, so a compiler
// that checks enum switches can point out a new enumerator without a case; a number outside the
// enumeration ends as "Unknown".
std::string_view ToString(ServerRequestStatus status) {
  switch (status) {
    case ServerRequestStatus::Unknown:
      return "Unknown";
    case ServerRequestStatus::Timeout:
      return "Timeout";
    case ServerRequestStatus::ServerResultDataError:
      return "ServerResultDataError";
    case ServerRequestStatus::Success:
      return "Success";
    case ServerRequestStatus::ServerError:
      return "ServerError";
    case ServerRequestStatus::HttpError:
      return "HttpError";
    case ServerRequestStatus::NetworkError:
      return "NetworkError";
  }
  return "Unknown";
}

}  // namespace Vantor::Server
