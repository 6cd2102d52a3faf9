// The two storage backends behind ReportStore; OpenReportStore picks one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "report_store.h"

namespace reportd {

bool IsPostgresAddress(const std::string& db);

std::unique_ptr<ReportStore> OpenSqliteStore(const std::filesystem::path& file,
                                             const StoreSettings& settings);
// `address` is a libpq connection URI; a password belongs in PGPASSFILE rather than in it.
std::unique_ptr<ReportStore> OpenPostgresStore(const std::string& address,
                                               const StoreSettings& settings);

}  // namespace reportd
