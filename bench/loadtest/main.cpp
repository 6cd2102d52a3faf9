// zorvik-loadtest: answers per second of a running report server at 1, 16 and 64 kept-alive
// loopback clients with their median and 99th percentile times, requests without keep-alive
// beside 64 kept-alive clients, and the time a new request takes while slow connections
// are open. By default it loads two routes: a progress report, which writes a row (the
// storage's pace), and the local user-info check, which only reads (the network front's
// pace). Given the port of the anchor (`--anchor`, a fixed-answer server on one thread),
// it measures that first and gives each figure as a share of it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "anchor_server.h"
#include "http_load.h"

namespace {

constexpr const char* kUsage =
    "usage: zorvik-loadtest --port P[,P...] [--target PATH] [--seconds S] [--slow N]\n"
    "                       [--probes N] [--anchor-port A]\n"
    "       zorvik-loadtest --anchor [--port P]\n"
    "  loads 127.0.0.1:P for S seconds (default 3) per client count; --target replaces the\n"
    "  two default routes. With several ports (instances on one database) the kept-alive\n"
    "  clients are dealt out to them in turn; the other measures use the first.\n"
    "  --anchor serves a fixed 200 on one thread (P 0, the default, picks a port) until\n"
    "  stopped; --anchor-port measures it first and prints each rate as a share of it.\n";

constexpr int kClientCounts[] = {1, 16, 64};

void PrintRate(const char* route, const loadtest::Rate& r, const loadtest::Rate* anchor) {
  char ratio[16] = "-";
  if (anchor != nullptr && anchor->PerSecond() > 0) {
    std::snprintf(ratio, sizeof ratio, "%.2f", r.PerSecond() / anchor->PerSecond());
  }
  std::printf("%-10s %8d %12.0f %9s %9.2f %9.2f %9ld\n", route, r.clients, r.PerSecond(), ratio,
              r.p50Milliseconds, r.p99Milliseconds, r.failures);
  std::fflush(stdout);
}

[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr, "zorvik-loadtest: %s\n%s", problem, kUsage);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> ports;
  std::vector<std::pair<std::string, std::string>> targets = {
      {"report", "/api/main/report/progress?user_id=load&key=1&current_stage=3&target_stages=1"},
      {"read-only", "/sns/userinfo?access_token=load&openid=load"}};
  int seconds = 3;
  int slow = 300;
  int probes = 20;
  int anchorPort = 0;
  bool anchor = false;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--anchor") {
      anchor = true;
      continue;
    }
    if (i + 1 >= argc) Usage("every flag needs a value");
    const std::string value = argv[++i];
    if (flag == "--port") {
      for (std::size_t at = 0; at <= value.size();) {
        const std::size_t comma = std::min(value.find(',', at), value.size());
        ports.push_back(std::atoi(value.substr(at, comma - at).c_str()));
        at = comma + 1;
      }
    } else if (flag == "--target") {
      targets = {{"target", value}};
    } else if (flag == "--seconds") {
      seconds = std::atoi(value.c_str());
    } else if (flag == "--slow") {
      slow = std::atoi(value.c_str());
    } else if (flag == "--probes") {
      probes = std::atoi(value.c_str());
    } else if (flag == "--anchor-port") {
      anchorPort = std::atoi(value.c_str());
    } else {
      Usage("unknown flag");
    }
  }
  if (anchor) {
    if (ports.size() > 1 || (!ports.empty() && (ports[0] < 0 || ports[0] > 65535))) {
      Usage("--anchor takes one port");
    }
    return loadtest::RunAnchorServer(ports.empty() ? 0 : ports[0]);
  }
  const bool portsValid = !ports.empty() && std::all_of(ports.begin(), ports.end(),
                                                        [](int p) { return p > 0 && p <= 65535; });
  if (!portsValid || seconds <= 0 || slow < 0 || probes <= 0 || anchorPort < 0 ||
      anchorPort > 65535) {
    Usage("--port is required; the counts must be positive");
  }
  const int port = ports.front();
  const auto duration = std::chrono::seconds(seconds);

  std::printf("%-10s %8s %12s %9s %9s %9s %9s\n", "route", "clients", "answers/s", "/anchor",
              "p50 ms", "p99 ms", "failures");
  std::vector<loadtest::Rate> anchors;
  for (const int clients : kClientCounts) {
    if (anchorPort == 0) break;
    anchors.push_back(
        loadtest::KeepAliveRate(anchorPort, targets.front().second, clients, duration));
    PrintRate("anchor", anchors.back(), nullptr);
    if (anchors.back().answers == 0) {
      std::fprintf(stderr, "zorvik-loadtest: the anchor answered nothing\n");
      return 1;
    }
  }
  for (const auto& [name, target] : targets) {
    for (std::size_t i = 0; i < std::size(kClientCounts); ++i) {
      const loadtest::Rate r = loadtest::KeepAliveRate(ports, target, kClientCounts[i], duration);
      PrintRate(name.c_str(), r, anchors.empty() ? nullptr : &anchors[i]);
      if (r.answers == 0) {
        std::fprintf(stderr, "zorvik-loadtest: %s answered nothing\n", name.c_str());
        return 1;
      }
    }
  }

  const loadtest::Mix mix =
      loadtest::KeepAliveBesideNewConnections(port, targets.front().second, 64, 100);
  std::printf(
      "beside 64 kept-alive clients (%.0f answers/s): %d of 100 requests on new connections "
      "without keep-alive answered, %.1f ms at most\n",
      mix.keepAlive.PerSecond(), mix.closeAnswered, mix.closeMaxMilliseconds);
  std::fflush(stdout);

  loadtest::UnderSlow s = loadtest::NewRequestsUnderSlowConnections(
      port, targets.front().second, slow, probes, std::chrono::milliseconds(1000));
  std::sort(s.probeMilliseconds.begin(), s.probeMilliseconds.end());
  const double median =
      s.probeMilliseconds.empty() ? 0 : s.probeMilliseconds[s.probeMilliseconds.size() / 2];
  const double most = s.probeMilliseconds.empty() ? 0 : s.probeMilliseconds.back();
  std::printf(
      "with %d slow connections open (%d still open after): a new request answered in %.1f ms "
      "median, %.1f ms at most (%d probes, %d failed)\n",
      s.slowOpened, s.slowStillOpen, median, most, probes, s.probeFailures);
  return s.probeFailures == 0 && mix.closeFailures == 0 ? 0 : 1;
}
