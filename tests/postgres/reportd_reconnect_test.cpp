// A lost database connection: requests meanwhile get an error answer, never a success, and
// the server reconnects by itself.
#include <gtest/gtest.h>

#include <set>

#include "pg_test_database.h"

namespace {

using servertest::CodeOf;
using servertest::LoopbackPost;
using servertest::LoopbackRequest;

TEST(ReportdReconnectTest, RequestsFailClearlyWhileTheConnectionIsLostAndThenRecover) {
  servertest::InstallSettings();
  pgtest::PgTestDatabase database;
  servertest::ReportdProcess server({}, database.Address());
  const std::string name = database.Address().substr(database.Address().rfind('/') + 1);
  auto report = [&](int i) {
    return LoopbackRequest(server.base(), "GET",
                           "/api/main/report/progress?key=" + std::to_string(i), "");
  };
  ASSERT_EQ(CodeOf(report(0)).first, "success");

  // Every connection of the server to its database is cut.
  pgtest::Execute(
      pgtest::ClusterAddress(),
      "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = '" + name +
          "'");
  std::set<int> acknowledged = {0};
  int errors = 0;
  bool recovered = false;
  for (int i = 1; i < 2000 && !recovered; ++i) {
    const auto answer =
        i % 2 == 0
            ? report(i)
            : LoopbackPost(server.base(), servertest::kCashOutPath,
                           servertest::CashOutBody("local_1", "1", servertest::NewRequestId()));
    if (answer.status == 200) {
      EXPECT_EQ(CodeOf(answer).first, "success") << answer.body;
      if (i % 2 == 0) acknowledged.insert(i);
      recovered = i % 2 == 0 && errors > 0;
    } else {
      EXPECT_EQ(answer.status, 503) << answer.body;
      EXPECT_EQ(CodeOf(answer).first, "error") << answer.body;
      ++errors;
    }
  }
  EXPECT_GT(errors, 0);
  EXPECT_TRUE(recovered);
  EXPECT_EQ(server.Dump("reports").size(), acknowledged.size());
  EXPECT_NE(server.ErrorOutput().find("connection lost"), std::string::npos);
}

}  // namespace
