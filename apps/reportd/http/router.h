// Routes requests to their handlers by method and a pattern of the whole path; handlers are
// synchronous and may run on several worker threads at once.
#pragma once

#include <exception>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "http/http_message.h"

namespace reportd {

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;
// Turns what a handler threw into the answer, on a fresh response.
using HttpExceptionHandler =
    std::function<void(const HttpRequest&, HttpResponse&, std::exception_ptr)>;

class Router {
 public:
  struct Route {
    std::string method;
    std::regex pattern;
    HttpHandler handler;
  };

  // `pattern` is an ECMAScript regular expression that must match the whole path; its
  // groups reach the handler as HttpRequest::matches.
  void Get(const std::string& pattern, HttpHandler handler);
  void Post(const std::string& pattern, HttpHandler handler);

  // Replaces the default answer to a handler that throws: an empty 500 and a log line.
  void SetExceptionHandler(HttpExceptionHandler handler) { onException_ = std::move(handler); }

  // The route of the request, its pattern's groups put in request.matches; nullptr and
  // `refusal` 404 when no pattern matches the path, 405 when one does for another method.
  // Cheap and without side effects, so the network thread can answer refusals itself.
  const Route* Find(HttpRequest& request, int& refusal) const;
  // Runs the route's handler: the exception handler's answer when it throws.
  HttpResponse Run(const Route& route, const HttpRequest& request) const;
  // Find, then Run or the refusal.
  HttpResponse Dispatch(HttpRequest& request) const;

 private:
  std::vector<Route> routes_;
  HttpExceptionHandler onException_;
};

}  // namespace reportd
