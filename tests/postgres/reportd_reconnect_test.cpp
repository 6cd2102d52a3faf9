// Lost database connections: connections that broke while idle are replaced without an
// error; while the database cannot be reached, requests get an error answer, never a
// success; once it can, the server goes on by itself.
#include <gtest/gtest.h>

#include <set>

#include "pg_test_database.h"

namespace {

using servertest::CodeOf;

class ReportdReconnectTest : public testing::Test {
 protected:
  ReportdReconnectTest() : server({}, database.Address()) { servertest::InstallSettings(); }
  ~ReportdReconnectTest() override { Vantor::Utils::Reset(); }

  // A report for even `i`, a cash-out for odd `i`.
  servertest::PostAnswer Request(int i) {
    if (i % 2 == 0) {
      return servertest::LoopbackRequest(server.base(), "GET",
                                         "/api/main/report/progress?key=" + std::to_string(i), "");
    }
    return servertest::LoopbackPost(
        server.base(), servertest::kCashOutPath,
        servertest::CashOutBody("local_1", "0.01", servertest::NewRequestId()));
  }
  // Cuts every connection of the server to its database.
  void CutConnections() {
    const std::string name = database.Address().substr(database.Address().rfind('/') + 1);
    pgtest::Execute(pgtest::ClusterAddress(),
                    "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                    "datname = '" +
                        name + "'");
  }
  void AllowConnections(bool allow) {
    const std::string name = database.Address().substr(database.Address().rfind('/') + 1);
    pgtest::Execute(pgtest::ClusterAddress(),
                    "ALTER DATABASE " + name + " ALLOW_CONNECTIONS " + (allow ? "true" : "false"));
  }

  pgtest::PgTestDatabase database;
  servertest::ReportdProcess server;
  std::set<int> acknowledged;  // reports answered with success
};

TEST_F(ReportdReconnectTest, ConnectionsCutWhileIdleAreReplacedWithoutAnError) {
  // Enough requests at once to open several connections of the pool.
  std::vector<std::function<servertest::PostAnswer()>> work;
  // Made before the threads start: the client's encryption logs through the game's
  // single-threaded log.
  std::vector<std::string> bodies;
  for (int i = 0; i < 16; ++i) {
    bodies.push_back(servertest::CashOutBody("local_1", "0.01", servertest::NewRequestId()));
  }
  for (const std::string& body : bodies) {
    work.push_back([this, &body] {
      return servertest::LoopbackPost(server.base(), servertest::kCashOutPath, body);
    });
  }
  for (const auto& answer : servertest::AllAtOnce(work)) EXPECT_EQ(answer.status, 200);
  CutConnections();
  for (int i = 17; i < 40; ++i) {
    const auto answer = Request(i);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(CodeOf(answer).first, "success") << answer.body;
  }
}

TEST_F(ReportdReconnectTest, RequestsFailClearlyWhileTheDatabaseIsAwayAndThenRecover) {
  ASSERT_EQ(CodeOf(Request(0)).first, "success");
  acknowledged.insert(0);
  AllowConnections(false);
  CutConnections();
  for (int i = 1; i <= 6; ++i) {
    const auto answer = Request(i);
    EXPECT_EQ(answer.status, 503) << answer.body;
    EXPECT_EQ(CodeOf(answer).first, "error") << answer.body;
  }
  AllowConnections(true);
  // The pause before the next attempt is short after so few failures; the bound is generous.
  bool recovered = false;
  for (int i = 8; i < 200000 && !recovered; i += 2) {
    const auto answer = Request(i);
    if (answer.status == 200) {
      EXPECT_EQ(CodeOf(answer).first, "success") << answer.body;
      acknowledged.insert(i);
      recovered = true;
    } else {
      EXPECT_EQ(answer.status, 503) << answer.body;
    }
  }
  EXPECT_TRUE(recovered);
  EXPECT_EQ(server.Dump("reports").size(), acknowledged.size());
  EXPECT_NE(server.ErrorOutput().find("database unavailable"), std::string::npos);
}

// An open id whose lock another session holds (an instance stopped in the middle of a
// cash-out) gets an error answer once the lock wait gives up; other open ids are paid.
TEST(ReportdLockWaitTest, AHeldOpenIdLockGivesAnErrorNotAPileUp) {
  servertest::InstallSettings();
  pgtest::PgTestDatabase database;
  servertest::ReportdProcess server({}, database.Address() + "?options=-c%20lock_timeout%3D300");
  const std::unique_ptr<PGconn, decltype(&PQfinish)> holder(PQconnectdb(database.Address().c_str()),
                                                            PQfinish);
  ASSERT_EQ(PQstatus(holder.get()), CONNECTION_OK);
  PQclear(PQexec(holder.get(), "SELECT pg_advisory_lock(1735, hashtext('local_held'))"));

  const auto held = servertest::LoopbackPost(
      server.base(), servertest::kCashOutPath,
      servertest::CashOutBody("local_held", "1", servertest::NewRequestId()));
  EXPECT_EQ(held.status, 503) << held.body;
  EXPECT_EQ(CodeOf(held).first, "error");
  const auto free = servertest::LoopbackPost(
      server.base(), servertest::kCashOutPath,
      servertest::CashOutBody("local_free", "1", servertest::NewRequestId()));
  EXPECT_EQ(CodeOf(free), servertest::kPaid);
  EXPECT_TRUE(server.Dump("cashouts").size() == 1u);
}

}  // namespace
