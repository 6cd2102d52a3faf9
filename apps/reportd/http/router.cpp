// Route table of the report server.
#include "http/router.h"

#include <cstdio>
#include <exception>

namespace reportd {
namespace {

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
  routes_.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void Router::Post(const std::string& pattern, HttpHandler handler) {
  routes_.push_back({"POST", std::regex(pattern), std::move(handler)});
}

const Router::Route* Router::Find(HttpRequest& request, int& refusal) const {
  refusal = 404;
  for (const Route& route : routes_) {
    std::smatch match;
    if (!std::regex_match(request.path, match, route.pattern)) continue;
    if (route.method != request.method) {
      refusal = 405;
      continue;
    }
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
    const std::exception_ptr error = std::current_exception();
    response = HttpResponse{};
    response.status = 500;
    if (!onException_) {
      LogFailure(request, error);
      return response;
    }
    try {
      onException_(request, response, error);
    } catch (...) {
      LogFailure(request, error);
      response = HttpResponse{};
      response.status = 500;
    }
  }
  return response;
}

HttpResponse Router::Dispatch(HttpRequest& request) const {
  int refusal = 404;
  const Route* route = Find(request, refusal);
  if (route != nullptr) return Run(*route, request);
  HttpResponse response;
  response.status = refusal;
  return response;
}

}  // namespace reportd
