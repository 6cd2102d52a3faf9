// The endpoints of the reference report server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "envelope.h"
#include "http/http_message.h"
#include "report_store.h"

namespace reportd {

class Router;

struct RouteConfig {
  std::filesystem::path wheelTable;
  std::int64_t cashingLimitFen = 20000;  // total a WeChat account may cash out
};

// Registers every endpoint on `router`; `store` and `envelope` must outlive it.
void AddRoutes(Router& router, const RouteConfig& config, ReportStore& store,
               const Envelope& envelope);

}  // namespace reportd
