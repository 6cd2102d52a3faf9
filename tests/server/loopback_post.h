// A blocking HTTP/1.1 request to a loopback server on a connection of its own, so that
// tests can send many requests at once from plain threads.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace servertest {

struct PostAnswer {
  int status = 0;  // 0: no answer
  std::string body;
};

// `base` is "http://127.0.0.1:PORT"; `target` is the path with its query.
inline PostAnswer LoopbackRequest(const std::string& base, const std::string& method,
                                  const std::string& target, const std::string& body) {
  const int port = std::stoi(base.substr(base.rfind(':') + 1));
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  PostAnswer answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
        "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    std::size_t sent = 0;
    while (sent < request.size()) {
      const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t head = text.find("\r\n\r\n");
    if (text.starts_with("HTTP/1.1 ") && head != std::string::npos) {
      answer.status = std::stoi(text.substr(9, 3));
      answer.body = text.substr(head + 4);
    }
  }
  close(fd);
  return answer;
}

inline PostAnswer LoopbackPost(const std::string& base, const std::string& path,
                               const std::string& body) {
  return LoopbackRequest(base, "POST", path, body);
}

}  // namespace servertest
