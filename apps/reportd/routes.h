// The endpoints of the reference report server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "envelope.h"
#include "report_store.h"

namespace httplib {
class Server;
}

namespace reportd {

struct RouteConfig {
  std::filesystem::path wheelTable;
  std::int64_t cashingLimitFen = 20000;  // total a WeChat account may cash out
};

// Registers every endpoint on `server`; `store` and `envelope` must outlive it.
void AddRoutes(httplib::Server& server, const RouteConfig& config, ReportStore& store,
               const Envelope& envelope);

// Splits a raw query ("a=1&b=%20") into decoded pairs in their order.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);

}  // namespace reportd
