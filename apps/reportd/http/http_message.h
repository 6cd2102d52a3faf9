// A request and its answer as the route handlers see them, free of any network library.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reportd {

struct HttpRequest {
  std::string method;
  std::string path;                                          // the target up to '?', as sent
  std::string query;                                         // the raw text after '?'
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  std::vector<std::string> matches;  // the route pattern's groups; [0] is the whole path
  bool keepAlive = true;             // what the client asked for

  // The value of the first header of that (lower-case) name, or "".
  std::string Header(std::string_view name) const;
  // The decoded value of the first query field of that name, or "".
  std::string Param(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType;
  std::string body;

  void SetContent(std::string text, std::string type) {
    body = std::move(text);
    contentType = std::move(type);
  }
};

// Splits a raw query ("a=1&b=%20") into decoded pairs in their order.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);

}  // namespace reportd
