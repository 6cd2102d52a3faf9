// Only what the load tool sends: heads without bodies, kept alive, possibly pipelined. A
// client that sends anything longer than 64 KiB without a head's end is closed.
#include "anchor_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace loadtest {
namespace {

constexpr std::string_view kBody = R"({"code":"success","msg":""})";
const std::string kAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=utf-8\r\nContent-Length: " +
    std::to_string(kBody.size()) + "\r\nConnection: keep-alive\r\n\r\n" + std::string(kBody);
constexpr std::size_t kMaxPending = 64 * 1024;

int Fail(const char* what) {
  std::fprintf(stderr, "zorvik-loadtest --anchor: %s: %s\n", what, std::strerror(errno));
  return 1;
}

// Answers every whole head in `in`; false when the connection is to close.
bool Serve(int fd, std::string& in) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t end; (end = in.find("\r\n\r\n", start)) != std::string::npos; start = end + 4) {
    out += kAnswer;
  }
  in.erase(0, start);
  if (in.size() > kMaxPending) return false;
  // A short answer to a blocking-style client fits the socket buffer; a peer that does not
  // read is dropped rather than waited for.
  return out.empty() ||
         send(fd, out.data(), out.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(out.size());
}

}  // namespace

int RunAnchorServer(int port) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  const int signals = signalfd(-1, &stop, SFD_CLOEXEC);
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (signals < 0 || listener < 0 ||
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1024) != 0) {
    return Fail("cannot listen");
  }
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  const int epoll = epoll_create1(EPOLL_CLOEXEC);
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.fd = listener;
  epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &e);
  e.data.fd = signals;
  epoll_ctl(epoll, EPOLL_CTL_ADD, signals, &e);
  std::printf("anchor listening on port %d\n", ntohs(address.sin_port));
  std::fflush(stdout);

  std::unordered_map<int, std::string> pending;
  char buffer[16 * 1024];
  epoll_event events[256];
  for (;;) {
    const int n = epoll_wait(epoll, events, 256, -1);
    if (n < 0 && errno != EINTR) return Fail("event loop");
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      if (fd == signals) {
        for (auto& [client, in] : pending) close(client);
        return 0;
      }
      if (fd == listener) {
        for (int client;
             (client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
          setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
          e.events = EPOLLIN;
          e.data.fd = client;
          epoll_ctl(epoll, EPOLL_CTL_ADD, client, &e);
          pending[client];
        }
        continue;
      }
      const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      std::string& in = pending[fd];
      if (got > 0) in.append(buffer, static_cast<std::size_t>(got));
      if (got <= 0 || !Serve(fd, in)) {
        close(fd);
        pending.erase(fd);
      }
    }
  }
}

}  // namespace loadtest
