// The backend chosen by the form of the --db value, and the group commit every backend's
// reports go through.
#include "report_store.h"

#include "report_batcher.h"
#include "store_backends.h"
#include "store_rows.h"

namespace reportd {

ReportStore::ReportStore(int committers)
    : batcher_(std::make_unique<ReportBatcher>(
          [this](const std::vector<Report>& reports) { AddReports(reports); }, committers)) {}

ReportStore::~ReportStore() = default;

// A report PostgreSQL could not store would fail the whole batch it shares: its query is
// made storable text first.
void ReportStore::AddReport(const std::string& kind, const std::string& query,
                            const std::vector<std::pair<std::string, std::string>>& fields) {
  batcher_->Add(Report{kind, StorableText(query), fields});
}

void ReportStore::SubmitReport(const std::string& kind, const std::string& query,
                               const std::vector<std::pair<std::string, std::string>>& fields,
                               std::function<void(std::exception_ptr)> done) {
  batcher_->Submit(Report{kind, StorableText(query), fields}, std::move(done));
}

void ReportStore::FinishReports() { batcher_.reset(); }

bool IsPostgresAddress(const std::string& db) {
  return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::unique_ptr<ReportStore> OpenReportStore(const std::string& db, const StoreSettings& settings) {
  if (IsPostgresAddress(db)) return OpenPostgresStore(db, settings);
  return OpenSqliteStore(db, settings);
}

}  // namespace reportd
