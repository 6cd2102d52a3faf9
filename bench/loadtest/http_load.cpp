// Blocking loopback clients and the load patterns built from them.
#include "http_load.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace loadtest {
namespace {

using Clock = std::chrono::steady_clock;
// Measures an HTTP server on the loopback address with plain blocking sockets. A Connection sends
// a request and reads one answer at a time, keeping surplus bytes for the next. The load patterns
// combine background threads with requests made on the calling thread, then set `stop` and join
// the threads before they read the totals. This constant is how long one exchange may take, so
// stopping can wait that long for a client still expecting its answer.
constexpr std::chrono::milliseconds kAnswerTime{10000};

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Only `text` is lowered, so `word` must be given in lower case. The sum in the loop condition
// avoids the wrap-around a subtraction would have when `word` is the longer one.
std::size_t FindNoCase(std::string_view text, std::string_view word) {
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < word.size() && same; ++j) {
      same = std::tolower(static_cast<unsigned char>(text[i + j])) == word[j];
    }
    if (same) return i;
  }
  return std::string_view::npos;
}

struct Counters {
  std::atomic<long> answers = 0;
  std::atomic<long> failures = 0;
  std::mutex mutex;
  std::vector<double> milliseconds;  // each answered request's
};

void PutPercentiles(Counters& counters, Rate& rate) {
  std::vector<double>& all = counters.milliseconds;
  if (all.empty()) return;
  const auto at = [&](double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(all.size() - 1));
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(index), all.end());
    return all[index];
  };
  rate.p50Milliseconds = at(0.50);
  rate.p99Milliseconds = at(0.99);
}

// Each client keeps one connection (a new one after a failure) until `stop`.
// Client i talks to ports[i % ports.size()].
std::vector<std::thread> StartKeepAliveClients(const std::vector<int>& ports,
                                               std::string_view target, int clients,
                                               const std::atomic<bool>& stop, Counters& counters) {
  const std::string request = GetRequest(target, true);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(clients));
  for (int i = 0; i < clients; ++i) {
    const int port = ports[static_cast<std::size_t>(i) % ports.size()];
    threads.emplace_back([port, request, &stop, &counters] {
      std::unique_ptr<Connection> c;
      std::vector<double> milliseconds;
      while (!stop) {
        try {
          if (!c) c = std::make_unique<Connection>(port);
        } catch (const std::exception&) {
          ++counters.failures;
          continue;
        }
        const Clock::time_point begin = Clock::now();
        if (c->Exchange(request, kAnswerTime) == 200) {
          milliseconds.push_back(MillisecondsSince(begin));
          ++counters.answers;
        } else {
          ++counters.failures;
          c.reset();
        }
      }
      const std::lock_guard lock(counters.mutex);
      counters.milliseconds.insert(counters.milliseconds.end(), milliseconds.begin(),
                                   milliseconds.end());
    });
  }
  return threads;
}

}  // namespace

Connection::Connection(int port, const char* from) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  const bool sourceOk = inet_pton(AF_INET, from, &source.sin_addr) == 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || !sourceOk || bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const std::string error = std::strerror(errno);
    if (fd_ >= 0) close(fd_);
    throw std::runtime_error("cannot connect to port " + std::to_string(port) + ": " + error);
  }
  const int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

Connection::~Connection() { close(fd_); }

bool Connection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns writing to a connection the server has closed into an error; otherwise
    // SIGPIPE could end the whole process. One call may take only part of the bytes, hence the
    // loop.
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool Connection::Fill(Clock::time_point until) {
  // Rounded up, so that 0.4 ms left waits 1 ms instead of giving up early. Once the deadline has
  // passed, the wait is 0 and only data already there is read.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(std::max<long>(0, left.count())));
  // A timeout, a closed connection and an error all give false; callers do not tell them apart.
  if (ready <= 0) return false;
  char buffer[16 * 1024];
  const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  pending_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// One deadline covers head and body together. The result is the status, or -1 when the answer did
// not arrive whole or its status could not be read.
int Connection::ReadAnswer(std::chrono::milliseconds most) {
  const Clock::time_point until = Clock::now() + most;
  std::size_t headEnd = 0;
  while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
    if (!Fill(until)) return -1;
  }
  int status = -1;
  if (pending_.starts_with("HTTP/1.") && pending_.size() >= 12) {
    // In "HTTP/1.1 200" the status takes up characters 9 to 11.
    std::from_chars(pending_.data() + 9, pending_.data() + 12, status);
  }
  std::size_t length = 0;
  // A view into `pending_`, valid only until the next Fill or the erase below.
  const std::string_view head(pending_.data(), headEnd);
  // The leading line break ties the match to the start of a header line, so "x-content-length:" is
  // not found. The 17 below is the length of this search text and must change with it. Without the
  // header the length stays 0.
  const std::size_t at = FindNoCase(head, "\r\ncontent-length:");
  if (at != std::string_view::npos) {
    std::size_t from = at + 17;
    while (from < head.size() && head[from] == ' ') ++from;
    std::from_chars(head.data() + from, head.data() + head.size(), length);
  }
  // The 4 is the blank line that ends the head: a head of 100 bytes and a body of 20 make 124.
  const std::size_t whole = headEnd + 4 + length;
  while (pending_.size() < whole) {
    if (!Fill(until)) return -1;
  }
  pending_.erase(0, whole);
  return status;
}

// Reads and drops whatever the server sent first, so a final answer before the close does not hide
// it. The bytes bypass `pending_`, so no answer can be read from the connection afterwards. A
// reset counts as closed.
bool Connection::ClosedByPeer(std::chrono::milliseconds most) {
  const Clock::time_point until = Clock::now() + most;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return false;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
  }
}

std::string GetRequest(std::string_view target, bool keepAlive) {
  std::string request = "GET ";
  request += target;
  request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // HTTP/1.1 connections stay open by default, so only the closing case needs a header.
  if (!keepAlive) request += "Connection: close\r\n";
  request += "\r\n";
  return request;
}

Rate KeepAliveRate(int port, std::string_view target, int clients,
                   std::chrono::milliseconds duration) {
  return KeepAliveRate(std::vector<int>{port}, target, clients, duration);
}

Rate KeepAliveRate(const std::vector<int>& ports, std::string_view target, int clients,
                   std::chrono::milliseconds duration) {
  Counters counters;
  std::atomic<bool> stop = false;
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> threads = StartKeepAliveClients(ports, target, clients, stop, counters);
  std::this_thread::sleep_for(duration);
  stop = true;
  for (std::thread& t : threads) t.join();
  Rate rate;
  rate.clients = clients;
  rate.answers = counters.answers;
  rate.failures = counters.failures;
  rate.seconds = MillisecondsSince(start) / 1000.0;
  PutPercentiles(counters, rate);
  return rate;
}

UnderSlow NewRequestsUnderSlowConnections(int port, std::string_view target, int slow, int probes,
                                          std::chrono::milliseconds trickle, const char* slowFrom) {
  UnderSlow result;
  std::vector<std::unique_ptr<Connection>> held;
  for (int i = 0; i < slow; ++i) {
    try {
      held.push_back(std::make_unique<Connection>(port, slowFrom));
    } catch (const std::exception&) {
      break;
    }
  }
  result.slowOpened = static_cast<int>(held.size());
  // The odd ones send a request a byte at a time that never ends.
  std::atomic<bool> stop = false;
  std::thread trickler([&] {
    const std::string start = "GET /api/main/report/progress?user_id=slow";
    for (std::size_t step = 0; !stop; ++step) {
      const char byte = step < start.size() ? start[step] : 'x';
      for (std::size_t i = 1; i < held.size(); i += 2) held[i]->Send(std::string_view(&byte, 1));
      const Clock::time_point next = Clock::now() + trickle;
      while (!stop && Clock::now() < next) std::this_thread::sleep_for(trickle / 20);
    }
  });
  const std::string request = GetRequest(target, false);
  for (int i = 0; i < probes; ++i) {
    const Clock::time_point begin = Clock::now();
    try {
      Connection probe(port);
      if (probe.Exchange(request, kAnswerTime) == 200) {
        result.probeMilliseconds.push_back(MillisecondsSince(begin));
        continue;
      }
    } catch (const std::exception&) {
    }
    ++result.probeFailures;
  }
  stop = true;
  trickler.join();
  for (const auto& c : held) {
    if (!c->ClosedByPeer(std::chrono::milliseconds(0))) ++result.slowStillOpen;
  }
  return result;
}

// The number of one-shot requests sets the length of the run: they go one after another on this
// thread while the keep-alive clients work in the background.
Mix KeepAliveBesideNewConnections(int port, std::string_view target, int keepAliveClients,
                                  int closeRequests) {
  Counters counters;
  std::atomic<bool> stop = false;
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> threads =
      StartKeepAliveClients({port}, target, keepAliveClients, stop, counters);
  Mix mix;
  const std::string request = GetRequest(target, false);
  for (int i = 0; i < closeRequests; ++i) {
    const Clock::time_point begin = Clock::now();
    try {
      Connection c(port);
      if (c.Exchange(request, kAnswerTime) == 200) {
        ++mix.closeAnswered;
        // Only answered requests enter the maximum; a timeout shows up in `closeFailures` instead.
        mix.closeMaxMilliseconds = std::max(mix.closeMaxMilliseconds, MillisecondsSince(begin));
        continue;
      }
    } catch (const std::exception&) {
    }
    ++mix.closeFailures;
  }
  stop = true;
  for (std::thread& t : threads) t.join();
  mix.keepAlive.clients = keepAliveClients;
  mix.keepAlive.answers = counters.answers;
  mix.keepAlive.failures = counters.failures;
  mix.keepAlive.seconds = MillisecondsSince(start) / 1000.0;
  return mix;
}

}  // namespace loadtest
