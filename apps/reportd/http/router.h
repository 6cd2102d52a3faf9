// Routes requests to their handlers by method and a pattern of the whole path; handlers are
// synchronous and may run on several worker threads at once.
#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "http/http_message.h"

namespace reportd {

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

class Router {
 public:
  // `pattern` is an ECMAScript regular expression that must match the whole path; its
  // groups reach the handler as HttpRequest::matches.
  void Get(const std::string& pattern, HttpHandler handler);
  void Post(const std::string& pattern, HttpHandler handler);

  // Runs the handler of the request's route: 404 when no pattern matches the path, 405 when
  // one does for another method, 500 when the handler throws.
  HttpResponse Dispatch(HttpRequest& request) const;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    HttpHandler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace reportd
