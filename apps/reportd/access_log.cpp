// Lines go to one buffer under one lock; the writes happen on the thread that fills a block
// and on a flusher thread once a second.
#include "access_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace reportd {
namespace {

// Collects request lines in memory and appends them to a file or standard error. Add writes the
// buffer out itself once it reaches this size; otherwise the flusher thread does so on its next
// wake-up. Both do it with the mutex held, so lines stay whole and in order, and Reopen can swap
// the descriptor between two writes.
constexpr std::size_t kBlock = 64 * 1024;

int OpenForAppend(const std::string& file) {
  return open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    // An interrupted write is tried again, and a partial one goes on from where it stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses log lines, never answers
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

AccessLog::AccessLog(std::string target) : target_(std::move(target)), enabled_(target_ != "off") {
  if (!enabled_) return;
  if (target_ == "-") {
    fd_ = STDERR_FILENO;
  } else {
    fd_ = OpenForAppend(target_);
    if (fd_ < 0) throw std::runtime_error(target_ + ": cannot be opened: " + std::strerror(errno));
  }
  buffer_.reserve(kBlock + 512);
  flusher_ = std::thread([this] { FlushEverySecond(); });
}

AccessLog::~AccessLog() {
  if (!enabled_) return;
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so the flusher cannot miss the wake-up between testing the flag and
    // starting to wait.
    stopping_ = true;
  }
  wake_.notify_all();
  flusher_.join();
  const std::lock_guard lock(mutex_);
  FlushLocked();
  if (fd_ != STDERR_FILENO) close(fd_);
}

void AccessLog::Add(std::string_view method, std::string_view path, int status) {
  if (!enabled_) return;
  const std::time_t now = std::time(nullptr);
  const std::lock_guard lock(mutex_);
  // The time is formatted only when the second changes. `now` is read before the lock, so it may
  // also be an earlier second than the last one.
  if (now != stampSecond_) {
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ ", &parts);
    stamp_.assign(text, n);
    stampSecond_ = now;
  }
  buffer_ += stamp_;
  buffer_ += method;
  buffer_ += ' ';
  buffer_ += path;
  buffer_ += ' ';
  buffer_ += std::to_string(status);
  buffer_ += '\n';
  if (buffer_.size() >= kBlock) FlushLocked();
}

void AccessLog::Reopen() {
  if (!enabled_ || target_ == "-") return;
  const std::lock_guard lock(mutex_);
  FlushLocked();
  const int fd = OpenForAppend(target_);
  if (fd < 0) {
    std::fprintf(stderr, "zorvik-reportd: access log %s: cannot be opened again: %s\n",
                 target_.c_str(), std::strerror(errno));
    return;
  }
  // Closed only once the new file is open, so a failure leaves fd_ usable.
  close(fd_);
  fd_ = fd;
}

void AccessLog::FlushLocked() {
  if (buffer_.empty()) return;
  WriteAll(fd_, buffer_);
  buffer_.clear();
}

void AccessLog::FlushEverySecond() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::seconds(1));
    FlushLocked();
  }
}

}  // namespace reportd
