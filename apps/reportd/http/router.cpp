// Route table of the report server.
#include "http/router.h"

#include <cstdio>
#include <exception>

namespace reportd {
namespace {

// Keeps routes in the order they were added and finds the first whose pattern and method both fit.
// Find picks the route, then Run calls a synchronous handler or Start an answer-later one.
// Whatever a handler throws ends in Failure, which turns it into an answer, so the exception goes
// no further. Lookups take no lock, so routes must be in place before serving starts.
void LogFailure(const HttpRequest& request, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: handler failed: %s\n", request.path.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: handler failed\n", request.path.c_str());
  }
}

}  // namespace

void Router::Get(const std::string& pattern, HttpHandler handler) {
  routes_.push_back({"GET", std::regex(pattern), std::move(handler), {}});
}

void Router::Post(const std::string& pattern, HttpHandler handler) {
  routes_.push_back({"POST", std::regex(pattern), std::move(handler), {}});
}

void Router::GetQuick(const std::string& pattern, HttpHandler handler) {
  routes_.push_back({"GET", std::regex(pattern), std::move(handler), {}, true});
}

void Router::GetAnswerLater(const std::string& pattern, HttpAsyncHandler handler) {
  routes_.push_back({"GET", std::regex(pattern), {}, std::move(handler)});
}

void Responder::Fail(std::exception_ptr error) const { Send(router_->Failure(request_, error)); }

const Router::Route* Router::Find(HttpRequest& request, int& refusal) const {
  refusal = 404;
  for (const Route& route : routes_) {
    std::smatch match;
    if (!std::regex_match(request.path, match, route.pattern)) continue;
    if (route.method != request.method) {
      // Remembers that the path exists but keeps looking, since a later route may take the same
      // path with the right method.
      refusal = 405;
      continue;
    }
    // Copies the groups into strings of their own; a group that took no part becomes an empty
    // string.
    request.matches.assign(match.begin(), match.end());
    return &route;
  }
  return nullptr;
}

HttpResponse Router::Run(const Route& route, const HttpRequest& request) const {
  HttpResponse response;
  try {
    route.handler(request, response);
  } catch (...) {
    // The partly filled response is dropped, and Failure starts from a fresh one.
    return Failure(request, std::current_exception());
  }
  return response;
}

void Router::Start(const Route& route, const HttpRequest& request,
                   const Responder& responder) const {
  try {
    route.answerLater(request, responder);
  } catch (...) {
    responder.Fail(std::current_exception());
  }
}

HttpResponse Router::Failure(const HttpRequest& request, const std::exception_ptr& error) const {
  HttpResponse response;
  response.status = 500;
  if (!onException_) {
    LogFailure(request, error);
    return response;
  }
  try {
    onException_(request, response, error);
  } catch (...) {
    // The exception handler itself threw: the handler's original error is logged, and what was set
    // so far gives way to an empty 500.
    LogFailure(request, error);
    response = HttpResponse{};
    response.status = 500;
  }
  return response;
}

}  // namespace reportd
