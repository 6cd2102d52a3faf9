// A tiny HTTP server on 127.0.0.1 for tests of network failures: per request it answers
// with given bytes, drops the connection, or holds it open without answering.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Serves connections one at a time on a background thread: it reads a request, records it, and
// lets the test's handler choose the outcome. The socket is listening before the thread starts, so
// a client may connect as soon as the constructor returns. The handler runs on the server thread,
// so anything it shares with the test needs its own synchronization, and a slow handler delays
// later connections. Each connection carries one request.
class LoopbackServer {
 public:
  struct Action {
    enum Kind { Reply, Drop, Hang } kind = Reply;
    std::string bytes;  // the whole answer for Reply
  };
  using Handler = std::function<Action(const std::string& request)>;

  // The length counts bytes, so Http(200, "ok") announces 2. "Connection: close" matches Run,
  // which closes the socket after a single answer.
  static Action Http(int status, const std::string& body) {
    return {Action::Reply,
            "HTTP/1.1 " + std::to_string(status) +
                " X\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body};
  }

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 64);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }

  ~LoopbackServer() {
    // The thread must have ended before any descriptor is closed, since it still polls listen_ and
    // may add to held_. After the join, held_ needs no lock.
    stop_ = true;
    thread_.join();
    for (const int fd : held_) close(fd);
    close(listen_);
  }

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // The short timeout lets the loop notice stop_ when no client connects.
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      const std::string request = ReadRequest(fd);
      {
        // Recorded before the handler runs, so a client that has its answer will find its request
        // in Requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      const Action action = handler_(request);
      if (action.kind == Action::Hang) {
        // The socket stays open and silent until the destructor, so the client sees neither data
        // nor a close.
        held_.push_back(fd);
        continue;
      }
      if (action.kind == Action::Reply) {
        std::size_t sent = 0;
        while (sent < action.bytes.size()) {
          // send may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a departed
          // client into an error return instead of a SIGPIPE that would end the test program.
          const ssize_t n =
              send(fd, action.bytes.data() + sent, action.bytes.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
      }
      close(fd);
    }
  }

  // Reads the head and, when a length is given, the body; gives up after 2 s of silence.
  std::string ReadRequest(int fd) {
    std::string data;
    char buffer[4096];
    // npos means the end of the head has not been seen yet, so the total size is unknown.
    std::size_t need = std::string::npos;
    while (need == std::string::npos || data.size() < need) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
      const std::size_t head = data.find("\r\n\r\n");
      if (need == std::string::npos && head != std::string::npos) {
        std::size_t length = 0;
        const std::size_t at = data.find("Content-Length: ");
        // The position check ignores the same text inside a body; 16 is the length of
        // "Content-Length: ". Without the header the body counts as empty.
        if (at != std::string::npos && at < head) length = std::stoul(data.substr(at + 16));
        // The 4 covers the blank line's "\r\n\r\n": a head ending at 50 with a length of 10 needs
        // 64 bytes.
        need = head + 4 + length;
      }
    }
    return data;
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> held_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace testsupport
