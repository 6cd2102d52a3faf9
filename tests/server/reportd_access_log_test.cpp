// The request log of zorvik-reportd: a file of its own that logrotate can move away (the
// server opens it again on SIGHUP), standard error, or nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "loopback_post.h"
#include "reportd_process.h"
#include "server_test_support.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kReport = "/api/main/report/progress?user_id=t&key=1&current_stage=2";

std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    ++n;
  }
  return n;
}

TEST(ReportdAccessLog, AMovedLogFileIsOpenedAgainOnSighup) {
  const testing_support::TempFolder folder;
  const std::filesystem::path log = folder.Path() / "access.log";
  const std::filesystem::path rotated = folder.Path() / "access.log.1";
  servertest::ReportdProcess server({"--access-log", log.string()});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(servertest::LoopbackRequest(server.base(), "GET", kReport, "").status, 200);
  }
  std::filesystem::rename(log, rotated);
  server.Signal(SIGHUP);
  // The log is opened again by its name: the file comes back, empty until lines are written.
  for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(std::filesystem::exists(log));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(servertest::LoopbackRequest(server.base(), "GET", kReport, "").status, 200);
  }
  server.Kill(SIGTERM);
  EXPECT_EQ(Count(servertest::ReadText(rotated), "GET /api/main/report/progress 200\n"), 3u);
  EXPECT_EQ(Count(servertest::ReadText(log), "GET /api/main/report/progress 200\n"), 2u);
  EXPECT_EQ(Count(server.ErrorOutput(), "GET /"), 0u);
}

TEST(ReportdAccessLog, OffLogsNoRequest) {
  servertest::ReportdProcess server({"--access-log", "off"});
  EXPECT_EQ(servertest::LoopbackRequest(server.base(), "GET", kReport, "").status, 200);
  EXPECT_EQ(servertest::LoopbackRequest(server.base(), "GET", "/nowhere", "").status, 404);
  server.Kill(SIGTERM);
  EXPECT_EQ(Count(server.ErrorOutput(), "GET /"), 0u);
}

}  // namespace
