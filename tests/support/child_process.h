// Runs one test of this same test program in a child process that the parent can kill,
// for checks that must survive a process dying mid-way. The child's test is a disabled
// one, so ordinary runs skip it. The child reports progress with ChildProcess::Report.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProcess {
 public:
  // Starts `/proc/self/exe` running only the test `fullName`, with `env` added.
  ChildProcess(const std::string& fullName,
               const std::vector<std::pair<std::string, std::string>>& env) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + fullName,
                                     "--gtest_also_run_disabled_tests"};
    std::vector<std::string> vars;
    for (char** entry = environ; *entry; ++entry) vars.emplace_back(*entry);
    for (const auto& [key, value] : env) vars.push_back(key + "=" + value);
    std::vector<char*> argv, envp;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto& var : vars) envp.push_back(var.data());
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      dup2(fds[1], STDOUT_FILENO);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) close(out_);
  }

  // In the child: one progress line for the parent.
  static void Report(const std::string& text) {
    const std::string line = std::string(kMarker) + text + "\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
  }

  // The next progress line, or nothing once the child's output has ended.
  std::optional<std::string> NextReport() {
    for (;;) {
      const std::size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (line.rfind(kMarker, 0) == 0) return line.substr(std::strlen(kMarker));
        continue;
      }
      char chunk[4096];
      const ssize_t got = read(out_, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  // Sends SIGKILL and reaps the child; true when it died of that signal.
  bool Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  static constexpr const char* kMarker = "@child@ ";
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

}  // namespace testing_support
