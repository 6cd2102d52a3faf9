// The server cases on the PostgreSQL backend: the instances of a test share one database.
#include "pg_test_database.h"
#include "server/reportd_cases.h"

namespace {

using servertest::ReportdCaseTest;

INSTANTIATE_TEST_SUITE_P(Postgres, ReportdCaseTest, testing::Values(pgtest::Backend()),
                         [](const auto& case_info) { return case_info.param.name; });

}  // namespace
