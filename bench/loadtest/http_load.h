// Loopback load on an HTTP/1.1 server: blocking clients with and without keep-alive, slow
// connections that hold a request open, and the figures they give. The load test program
// and the server's functional tests share it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace loadtest {

// One blocking TCP connection to 127.0.0.1:port with TCP_NODELAY, from the loopback address
// `from` (another 127.x.y.z is another client to the server).
class Connection {
 public:
  // Throws std::runtime_error when it cannot connect.
  explicit Connection(int port, const char* from = "127.0.0.1");
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Send(std::string_view bytes);
  // Reads one answer; its status, or -1 when the connection failed, closed or `most` passed.
  int ReadAnswer(std::chrono::milliseconds most);
  int Exchange(std::string_view request, std::chrono::milliseconds most) {
    return Send(request) ? ReadAnswer(most) : -1;
  }
  // Whether the server closes the connection (or resets it) within `most`; bytes it sends
  // meanwhile are dropped.
  bool ClosedByPeer(std::chrono::milliseconds most);
  // The bytes read so far and not yet taken by ReadAnswer.
  const std::string& Pending() const { return pending_; }

 private:
  bool Fill(std::chrono::steady_clock::time_point until);
  int fd_ = -1;
  std::string pending_;
};

// "GET target HTTP/1.1" with Host, and "Connection: close" unless kept alive.
std::string GetRequest(std::string_view target, bool keepAlive);

struct Rate {
  int clients = 0;
  long answers = 0;   // status 200
  long failures = 0;  // other statuses, errors and time-outs
  double seconds = 0;
  double p50Milliseconds = 0;  // of the answered requests, send to whole answer
  double p99Milliseconds = 0;
  double PerSecond() const { return seconds > 0 ? static_cast<double>(answers) / seconds : 0; }
};

// `clients` threads, each on one kept-alive connection, send `target` one after another
// for `duration`.
Rate KeepAliveRate(int port, std::string_view target, int clients,
                   std::chrono::milliseconds duration);
// The same over several servers: the clients are dealt out to `ports` in turn.
Rate KeepAliveRate(const std::vector<int>& ports, std::string_view target, int clients,
                   std::chrono::milliseconds duration);

struct UnderSlow {
  int slowOpened = 0;
  int slowStillOpen = 0;                  // after the probes: the server kept them
  std::vector<double> probeMilliseconds;  // each answered probe, connect to answer
  int probeFailures = 0;
};

// Opens `slow` connections from the loopback address `slowFrom`, half of them silent and
// half sending the start of a request a byte every `trickle`, then times `probes` new
// requests (each on a new connection without keep-alive, from 127.0.0.1) while they stay
// open.
UnderSlow NewRequestsUnderSlowConnections(int port, std::string_view target, int slow, int probes,
                                          std::chrono::milliseconds trickle,
                                          const char* slowFrom = "127.0.0.2");

struct Mix {
  Rate keepAlive;
  int closeAnswered = 0;
  int closeFailures = 0;
  double closeMaxMilliseconds = 0;
};

// `keepAliveClients` as in KeepAliveRate, while one more thread sends `closeRequests`
// requests, each on a new connection without keep-alive.
Mix KeepAliveBesideNewConnections(int port, std::string_view target, int keepAliveClients,
                                  int closeRequests);

}  // namespace loadtest
