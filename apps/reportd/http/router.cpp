// Route table of the report server.
#include "http/router.h"

#include <cstdio>
#include <exception>

namespace reportd {

void Router::Get(const std::string& pattern, HttpHandler handler) {
  routes_.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void Router::Post(const std::string& pattern, HttpHandler handler) {
  routes_.push_back({"POST", std::regex(pattern), std::move(handler)});
}

HttpResponse Router::Dispatch(HttpRequest& request) const {
  HttpResponse response;
  response.status = 404;
  for (const Route& route : routes_) {
    std::smatch match;
    if (!std::regex_match(request.path, match, route.pattern)) continue;
    if (route.method != request.method) {
      response.status = 405;
      continue;
    }
    request.matches.assign(match.begin(), match.end());
    try {
      route.handler(request, response);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s %s: handler failed: %s\n", request.method.c_str(),
                   request.path.c_str(), e.what());
      response = HttpResponse{};
      response.status = 500;
    }
    return response;
  }
  return response;
}

}  // namespace reportd
