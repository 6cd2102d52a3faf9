// The listening socket, the network threads that share it and the workers they hand
// requests to.
#include "http/http_server.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "http/event_loop.h"
#include "http/peer_table.h"
#include "http/worker_pool.h"

namespace reportd {

// Builds the server from its options, opens the listening socket and runs one event loop per
// network thread. The loops share one group, which refers to the options, peer counts and worker
// pool held beside it, so those members are declared first and outlive it. Listen must come before
// Run, because it hands the socket to every loop. An exception in one loop stops them all, and Run
// rethrows the first one after joining its threads.
struct HttpServer::Parts {
  Parts(HttpServerOptions serverOptions, const Router& router)
      : options(std::move(serverOptions)),
        peers(options.maxPerPeer),
        workers(options.workers, options.maxQueued),
        group{options, router, workers, peers, {}} {
    // At least one loop exists even when the option is 0, since Run serves loops[0]
    // unconditionally.
    const std::size_t threads = std::max(1u, options.networkThreads);
    group.maxConnections = std::max<std::size_t>(1, options.maxConnections);
    // Rounds up, so a small cap is not lost to the division: 10 idle connections over 4 threads
    // give 13 / 4 = 3 a loop, up to 12 in all. A cap of 0 stays 0.
    group.maxIdle = (options.maxIdle + threads - 1) / threads;
    for (std::size_t i = 0; i < threads; ++i) {
      group.loops.push_back(std::make_unique<EventLoop>(group));
    }
  }
  ~Parts() {
    // The workers finish first: their answers reach the loops.
    workers.Join();
    if (group.listener >= 0) close(group.listener);
  }

  HttpServerOptions options;
  PeerTable peers;
  WorkerPool workers;
  LoopGroup group;
};

HttpServer::HttpServer(HttpServerOptions options, const Router& router)
    : parts_(std::make_unique<Parts>(std::move(options), router)) {}

HttpServer::~HttpServer() = default;

int HttpServer::Listen() {
  const HttpServerOptions& o = parts_->options;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(o.port);
  // AF_UNSPEC accepts IPv4 and IPv6 alike; the first address found is the one bound.
  if (getaddrinfo(o.bind.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
    throw std::runtime_error(o.bind + " is not an address to listen on");
  }
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                  bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 1024) == 0;
  freeaddrinfo(found);
  if (!ok) {
    const std::string error = std::strerror(errno);
    if (fd >= 0) close(fd);
    throw std::runtime_error("cannot listen on " + o.bind + ":" + port + ": " + error);
  }
  // Asks the kernel for the bound address, because with port 0 the real port is known only after
  // bind.
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  parts_->group.listener = fd;
  for (auto& loop : parts_->group.loops) loop->WatchListener();
  return address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

void HttpServer::Run() {
  auto& loops = parts_->group.loops;
  std::mutex failedMutex;
  std::exception_ptr failed;
  // An exception leaving a thread's function would terminate the process, so it is kept here and
  // the other loops are told to stop; otherwise the joins below would wait on them.
  const auto serve = [&](EventLoop& loop) {
    try {
      loop.Run();
    } catch (...) {
      {
        const std::lock_guard lock(failedMutex);
        if (!failed) failed = std::current_exception();
      }
      Stop();
    }
  };
  std::vector<std::thread> threads;
  // Starts at 1 because loop 0 runs on the calling thread. The loops cannot be copied, hence
  // std::ref.
  for (std::size_t i = 1; i < loops.size(); ++i) threads.emplace_back(serve, std::ref(*loops[i]));
  serve(*loops[0]);
  for (std::thread& t : threads) t.join();
  if (failed) std::rethrow_exception(failed);
}

void HttpServer::Stop() {
  for (auto& loop : parts_->group.loops) loop->Stop();
}

}  // namespace reportd
