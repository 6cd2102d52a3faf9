// The report server's HTTP/1.1 front: a few network threads, each an epoll loop over the
// connections dealt to it (non-blocking sockets registered once, TLS optional), answer what
// needs no storage themselves and hand requests for a route to a small bounded pool of
// workers that run the handlers.
//
// Slow clients cannot hold the server: a whole request must arrive within one deadline that
// never restarts, an answer must leave within another, kept-alive connections between
// requests are capped (the oldest idle one goes first) and time out, one peer address holds
// a bounded number of connections, a new connection finding every slot taken closes the
// oldest idle one or else the oldest that has not sent a whole request, and no thread ever
// waits on a client. Each answer leaves in one write with TCP_NODELAY set.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "http/request_parser.h"
#include "http/router.h"

namespace reportd {

class TlsContext;

struct HttpServerOptions {
  std::string bind = "127.0.0.1";
  int port = 18650;  // 0 picks a free port
  RequestLimits limits;
  // A whole request, from its first byte (a new connection: from its accept, TLS handshake
  // included).
  std::chrono::milliseconds requestTimeout{10000};
  // A kept-alive connection waiting for its next request.
  std::chrono::milliseconds idleTimeout{30000};
  // An answer, from its first write.
  std::chrono::milliseconds writeTimeout{10000};
  std::size_t maxIdle = 256;  // spread evenly over the network threads
  std::size_t maxConnections = 4096;
  std::size_t maxPerPeer = 256;  // connections of one peer address; beyond, closed at once
  unsigned networkThreads = 1;
  unsigned workers = 16;
  std::size_t maxQueued = 1024;  // requests waiting for a worker; beyond, 503 at once
  const TlsContext* tls = nullptr;
  // Every answer's method, path (printable, without the query) and status; called on the
  // network threads, several at once.
  std::function<void(std::string_view method, std::string_view path, int status)> log;
};

class HttpServer {
 public:
  HttpServer(HttpServerOptions options, const Router& router);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; returns the port. Throws std::runtime_error.
  int Listen();
  // Serves on this thread and networkThreads - 1 more until Stop(); then lets the answers
  // under way go out (two seconds at most).
  void Run();
  // Safe from any thread.
  void Stop();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace reportd
