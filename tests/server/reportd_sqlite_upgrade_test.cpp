// A database file written before the schema had versions is taken over as it stands: its
// rows are kept and count towards the limit, and a restart applies nothing twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "reportd_case_support.h"

namespace {

using namespace servertest;

// Builds an SQLite file with the tables in their old layout and one paid cash-out, then starts the
// report server on it three times. The first two starts each try a cash-out too large for the
// limit and one that fits, and the last start reads the rows back. The old row has to survive the
// starts, count towards the limit and show an empty request id.
TEST(ReportdSqliteUpgradeTest, AFileFromBeforeVersionsKeepsItsRowsAndLimit) {
  InstallSettings();
  char pattern[] = "/tmp/zorvik-upgrade-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path file = std::filesystem::path(pattern) / "old.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(
                db,
                "CREATE TABLE reports(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, query TEXT NOT "
                "NULL, fields TEXT NOT NULL, received_at INTEGER NOT NULL);"
                "CREATE TABLE wheel_requests(id INTEGER PRIMARY KEY, user_id TEXT NOT NULL,"
                " package_id TEXT NOT NULL, received_at INTEGER NOT NULL);"
                "CREATE TABLE cashouts(id INTEGER PRIMARY KEY, openid TEXT NOT NULL, app_id TEXT "
                "NOT NULL, user_id TEXT NOT NULL, amount_fen INTEGER NOT NULL, description TEXT "
                "NOT NULL, result TEXT NOT NULL, received_at INTEGER NOT NULL);"
                "CREATE TABLE logins(access_token TEXT PRIMARY KEY, refresh_token TEXT NOT NULL,"
                " openid TEXT NOT NULL, created_at INTEGER NOT NULL);"
                "INSERT INTO cashouts VALUES(1, 'local_1', 'wx', 'zv1', 500, 'd', 'paid', 1);",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // Both starts share the file, so paid sums add up. In the first, 5 + 6 = 11 is over 10 and
  // refused, while 5 + 2.5 = 7.5 is paid. In the second, 7.5 + 6 is refused and 7.5 + 2.5 = 10 is
  // paid, so reaching the limit exactly is allowed and refused amounts do not count.
  for (int start = 0; start < 2; ++start) {
    ReportdProcess server({"--cashing-limit", "10"}, file.string());
    EXPECT_EQ(CodeOf(LoopbackPost(server.base(), kCashOutPath,
                                  CashOutBody("local_1", "6", NewRequestId()))),
              kOverLimit);
    EXPECT_EQ(CodeOf(LoopbackPost(server.base(), kCashOutPath,
                                  CashOutBody("local_1", "2.5", NewRequestId()))),
              kPaid);
  }
  ReportdProcess server({}, file.string());
  const auto rows = server.Dump("cashouts");
  // One old row plus two from each of the first two starts, refused ones included; row 2 is the
  // first 2.5 that was paid.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0]["amount_fen"], 500);
  EXPECT_EQ(rows[0]["request_id"], "");
  EXPECT_EQ(rows[2]["result"], "paid");
  EXPECT_EQ(rows[2]["request_id"].get<std::string>().size(), 32u);
  std::filesystem::remove_all(pattern);
}

}  // namespace
