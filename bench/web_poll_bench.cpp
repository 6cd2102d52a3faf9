// Cost of one frame's network poll while ten requests hang on a server that never answers
// (a loopback socket that listens but never accepts).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/web_request.h"

namespace {

void BM_PollWithTenHangingRequests(benchmark::State& state) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listener, 64);
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/slow";

  auto web = platform::MakeCurlWebClient();
  std::vector<std::shared_ptr<platform::WebRequest>> requests;
  for (int i = 0; i < 10; ++i) {
    platform::WebRequestOptions options;
    options.url = url;
    options.totalTimeout = std::chrono::hours(1);
    requests.push_back(web->Send(std::move(options)));
  }
  for (int i = 0; i < 50; ++i) web->Poll();  // connections are made and requests sent
  for (auto _ : state) web->Poll();
  state.counters["in_flight"] = static_cast<double>(web->InFlight());
  for (auto& r : requests) r->Abort();
  close(listener);
}
BENCHMARK(BM_PollWithTenHangingRequests);

}  // namespace
