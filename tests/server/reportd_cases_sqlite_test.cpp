// The server cases on the SQLite backend: the instances of a test share one file.
#include <stdlib.h>

#include "reportd_cases.h"

namespace {

using servertest::ReportdCaseTest;

// The fixture owns this object, so its folder is removed only after the server objects local to
// the test body are destroyed.
class SqliteTestDatabase final : public servertest::TestDatabase {
 public:
  SqliteTestDatabase() {
    // mkdtemp overwrites the six X characters in place, so this must be a writable array, and dir_
    // copies it only afterwards.
    char pattern[] = "/tmp/zorvik-sqlite-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
  }
  ~SqliteTestDatabase() override {
    // With an error code remove_all reports a failed removal here instead of throwing out of the
    // destructor, which would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Address() const override { return (dir_ / "reports.sqlite").string(); }

 private:
  std::filesystem::path dir_;
};

// The fixture's constructor calls the lambda, so each test case starts on a new, empty folder.
INSTANTIATE_TEST_SUITE_P(Sqlite, ReportdCaseTest,
                         testing::Values(servertest::CaseBackend{
                             "Sqlite", [] { return std::make_unique<SqliteTestDatabase>(); }}),
                         [](const auto& case_info) { return case_info.param.name; });

}  // namespace
