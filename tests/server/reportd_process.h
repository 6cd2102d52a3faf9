// Runs zorvik-reportd for a test on a free loopback port, in a fresh folder with its own
// wheel table and, unless given another database, its own SQLite file; its error output
// goes to a file the test can read.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json.h"
#include "server_test_support.h"

namespace servertest {

inline std::string ReportdBinary() { return std::string(ZORVIK_BIN_DIR) + "/zorvik-reportd"; }

class ReportdProcess {
 public:
  // `database` is a --db value; "" gives the process a SQLite file of its own. A
  // `descriptorLimit` above 0 starts it with that limit on open files, soft and hard.
  explicit ReportdProcess(std::vector<std::string> extra = {}, std::string database = {},
                          int descriptorLimit = 0) {
    char pattern[] = "/tmp/zorvik-reportd-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    database_ = database.empty() ? db().string() : std::move(database);
    std::filesystem::copy_file(DataDir() / "reportd/wheel_table.json", wheelTable());
    std::vector<std::string> args;
    if (descriptorLimit > 0) {
      args = {"/bin/sh", "-c", "ulimit -n " + std::to_string(descriptorLimit) + " && exec \"$@\"",
              "sh"};
    }
    args.insert(args.end(), {ReportdBinary(), "--port", "0", "--db", database_, "--private-key",
                             (DataDir() / "reportd/dev_private_key.pem").string(), "--wheel-table",
                             wheelTable().string()});
    args.insert(args.end(), extra.begin(), extra.end());
    Start(args);
  }

  ~ReportdProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) close(out_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  ReportdProcess(const ReportdProcess&) = delete;
  ReportdProcess& operator=(const ReportdProcess&) = delete;

  // "http://127.0.0.1:PORT"
  const std::string& base() const { return base_; }
  std::filesystem::path db() const { return dir_ / "reports.sqlite"; }
  // The --db value it runs on.
  const std::string& database() const { return database_; }
  // Sends `signal` and goes on.
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }
  // Sends `signal` and waits for the process to end.
  void Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  std::filesystem::path wheelTable() const { return dir_ / "wheel_table.json"; }
  std::string ErrorOutput() const { return ReadText(dir_ / "stderr.txt"); }

  // The rows of one table through `zorvik-reportd --dump`.
  std::vector<platform::Json> Dump(const std::string& table) const {
    const std::string command = ReportdBinary() + " --db '" + database_ + "' --dump " + table;
    std::vector<platform::Json> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return rows;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      rows.push_back(platform::Json::parse(text.substr(start, end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return rows;
  }

 private:
  void Start(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string errors = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    // The first line names the address; a sanitizer build can take a while to start.
    std::string line;
    while (line.find('\n') == std::string::npos) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 30000) <= 0) break;
      char c[256];
      const ssize_t n = read(out_, c, sizeof c);
      if (n <= 0) break;
      line.append(c, static_cast<std::size_t>(n));
    }
    const std::string marker = "listening on ";
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) {
      throw std::runtime_error("zorvik-reportd did not start: " + ErrorOutput());
    }
    base_ = line.substr(at + marker.size(), line.find('\n') - at - marker.size());
  }

  std::filesystem::path dir_;
  std::string database_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string base_;
};

}  // namespace servertest
