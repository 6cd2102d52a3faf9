// Routes requests to their handlers by method and a pattern of the whole path. A handler is
// synchronous and may run on several worker threads at once; a quick handler, and an
// answer-later one, run on a network thread and must not block: the answer-later one answers
// through its Responder, from any thread.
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

class Router;

// The answer of one request, given once, later, from any thread.
class Responder {
 public:
  Responder(std::function<void(HttpResponse)> deliver, const Router& router, HttpRequest request)
      : deliver_(std::move(deliver)), router_(&router), request_(std::move(request)) {}
  void Send(HttpResponse response) const { deliver_(std::move(response)); }
  // The router's answer to a handler that failed with `error`.
  void Fail(std::exception_ptr error) const;

 private:
  std::function<void(HttpResponse)> deliver_;
  const Router* router_;
  HttpRequest request_;  // method and path, for the failure's answer and log
};

using HttpAsyncHandler = std::function<void(const HttpRequest&, Responder)>;

class Router {
 public:
  struct Route {
    std::string method;
    std::regex pattern;
    HttpHandler handler;
    HttpAsyncHandler answerLater;  // instead of `handler`, for an answer-later route
    bool quick = false;            // `handler` runs on the network thread
  };

  // `pattern` is an ECMAScript regular expression that must match the whole path; its
  // groups reach the handler as HttpRequest::matches.
  void Get(const std::string& pattern, HttpHandler handler);
  void Post(const std::string& pattern, HttpHandler handler);
  void GetQuick(const std::string& pattern, HttpHandler handler);
  void GetAnswerLater(const std::string& pattern, HttpAsyncHandler handler);

  // Replaces the default answer to a handler that throws: an empty 500 and a log line.
  void SetExceptionHandler(HttpExceptionHandler handler) { onException_ = std::move(handler); }

  // The route of the request, its pattern's groups put in request.matches; nullptr and
  // `refusal` 404 when no pattern matches the path, 405 when one does for another method.
  // Cheap and without side effects, so the network thread can answer refusals itself.
  const Route* Find(HttpRequest& request, int& refusal) const;
  // Runs the route's handler: the exception handler's answer when it throws.
  HttpResponse Run(const Route& route, const HttpRequest& request) const;
  // Starts an answer-later route's handler; a throw is answered through `responder`.
  void Start(const Route& route, const HttpRequest& request, const Responder& responder) const;
  // The answer to a handler that failed with `error`.
  HttpResponse Failure(const HttpRequest& request, const std::exception_ptr& error) const;

 private:
  std::vector<Route> routes_;
  HttpExceptionHandler onException_;
};

}  // namespace reportd
