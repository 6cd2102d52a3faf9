// A database that cannot be opened stops the start with a clear message and no listening
// port, for either backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "reportd_process.h"
#include "server_test_support.h"

namespace {

// Runs the real server binary through a shell with a database address that must fail, then judges
// the exit status and the printed text. StartOn blocks until the process has closed its output,
// and returns both in this struct. A status still at -1 means that the process could not be
// launched, which differs from the expected 1.
struct Outcome {
  int status = -1;
  std::string output;
};

Outcome StartOn(const std::string& db) {
  // 2>&1 puts error output into the same pipe, so the reason is found whichever stream it is
  // written to.
  const std::string command =
      servertest::ReportdBinary() + " --port 0 --db '" + db + "' --private-key '" +
      (servertest::DataDir() / "reportd/dev_private_key.pem").string() + "' --wheel-table '" +
      (servertest::DataDir() / "reportd/wheel_table.json").string() + "' 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    outcome.output.append(buffer, n);
  // pclose waits for the process and returns a wait status, from which the macro takes the exit
  // code.
  outcome.status = WEXITSTATUS(pclose(pipe));
  return outcome;
}

TEST(ReportdBadDatabaseTest, AnUnopenableDatabaseStopsTheStartWithItsReason) {
  const struct {
    std::string db;
    std::string reason;
  } cases[] = {
      {"/nonexistent-folder/reports.sqlite", "unable to open database file"},
      // Port 1 on loopback: nothing listens there.
      {"postgresql://postgres@127.0.0.1:1/zorvik", "PostgreSQL: connection to server"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = StartOn(c.db);
    EXPECT_EQ(outcome.status, 1) << c.db;
    EXPECT_NE(outcome.output.find(c.reason), std::string::npos) << outcome.output;
    // The word "listening" must be absent, so the failure has to come before the server announces
    // its port.
    EXPECT_EQ(outcome.output.find("listening"), std::string::npos) << outcome.output;
  }
}

}  // namespace
