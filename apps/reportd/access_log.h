// The request log of the server: one line per answer (time, method, path, status), kept in
// memory and written in blocks, when a block is full and at least once a second, so that
// logging costs no write per request. The file is reopened on demand, so that logrotate can
// move it away (SIGHUP).
#pragma once

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace reportd {

class AccessLog {
 public:
  // "off": nothing is logged; "-": standard error; otherwise a file, created when missing
  // and appended to. Throws std::runtime_error when the file cannot be opened.
  explicit AccessLog(std::string target);
  // Writes what is buffered.
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  bool Enabled() const { return enabled_; }
  // Safe from any thread.
  void Add(std::string_view method, std::string_view path, int status);
  // Writes what is buffered and opens the file again by its name; on failure keeps the old
  // one and says so on standard error. Safe from any thread.
  void Reopen();

 private:
  void FlushLocked();
  void FlushEverySecond();

  std::string target_;
  bool enabled_;
  int fd_ = -1;
  std::mutex mutex_;  // guards everything below, and the writes to fd_
  std::string buffer_;
  std::time_t stampSecond_ = 0;
  std::string stamp_;
  bool stopping_ = false;
  std::condition_variable wake_;
  std::thread flusher_;
};

}  // namespace reportd
