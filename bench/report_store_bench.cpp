// The report write path of zorvik-reportd's storage, from many handler threads at once:
// grouped (each report waits for the commit that holds it, several reports a commit) against
// one synced transaction per report. SQLite in a temporary file; PostgreSQL too when
// ZORVIK_PG_ADDRESS names a database (for example one of scripts/pg-up).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "report_store.h"

namespace {

reportd::ReportStore& Store(const std::string& backend) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<reportd::ReportStore>> stores;
  std::lock_guard lock(mutex);
  auto& store = stores[backend];
  if (!store) {
    std::string db;
    if (backend == "postgres") {
      db = std::getenv("ZORVIK_PG_ADDRESS");
    } else {
      char pattern[] = "/tmp/zorvik-bench-XXXXXX";
      db = std::string(mkdtemp(pattern)) + "/reports.sqlite";
    }
    store = reportd::OpenReportStore(db, reportd::StoreSettings{.poolSize = 8});
  }
  return *store;
}

const std::vector<std::pair<std::string, std::string>> kFields = {
    {"user_id", "zv7001"}, {"space_id", "131"}, {"report_type", "10"}};

void Grouped(benchmark::State& state, const std::string& backend) {
  reportd::ReportStore& store = Store(backend);
  for (auto _ : state) store.AddReport("spaceRecord", "user_id=zv7001&space_id=131", kFields);
  state.SetItemsProcessed(state.iterations());
}

void OneTransactionEach(benchmark::State& state, const std::string& backend) {
  reportd::ReportStore& store = Store(backend);
  for (auto _ : state) {
    store.AddReports({reportd::Report{"spaceRecord", "user_id=zv7001&space_id=131", kFields}});
  }
  state.SetItemsProcessed(state.iterations());
}

void Register(const std::string& backend) {
  for (auto* b : {benchmark::RegisterBenchmark(("Grouped/" + backend).c_str(), Grouped, backend),
                  benchmark::RegisterBenchmark(("OneTransactionEach/" + backend).c_str(),
                                               OneTransactionEach, backend)}) {
    b->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->MinTime(1.0);
  }
}

const bool registered = [] {
  Register("sqlite");
  if (std::getenv("ZORVIK_PG_ADDRESS") != nullptr) Register("postgres");
  return true;
}();

}  // namespace
