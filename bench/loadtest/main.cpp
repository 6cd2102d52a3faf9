// zorvik-loadtest: answers per second of a running report server at 1, 16 and 64 kept-alive
// loopback clients, requests without keep-alive beside 64 kept-alive clients, and the time a
// new request takes while slow connections are open. By
// default it loads two routes: a progress report, which writes a row (the storage's pace),
// and the local user-info check, which only reads (the network front's pace).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "http_load.h"

namespace {

// Flags fill the ports, the routes and the counts, and bad input ends in Usage with status 2
// before any load is sent. Three measures then run one after another, each printed before the next
// begins. The table covers every route over all ports; the two later measures use the first port
// and the first route, and they alone decide the exit status.
constexpr const char* kUsage =
    "usage: zorvik-loadtest --port P[,P...] [--target PATH] [--seconds S] [--slow N]\n"
    "                       [--probes N]\n"
    "  loads 127.0.0.1:P for S seconds (default 3) per client count; --target replaces the\n"
    "  two default routes. With several ports (instances on one database) the kept-alive\n"
    "  clients are dealt out to them in turn; the other measures use the first.\n";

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
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Flags are read in pairs, so a flag in last place has no value to take.
    if (i + 1 >= argc) Usage("every flag needs a value");
    const std::string value = argv[++i];
    if (flag == "--port") {
      // Without a further comma, find gives npos and min cuts it to the end of the text, so the
      // last port is taken and at moves past the size. For "80,81" the commas are 2 and 5, and at
      // goes 0, 3, 6. An empty piece gives 0, which the range check below refuses.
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
    } else {
      Usage("unknown flag");
    }
  }
  const bool portsValid = !ports.empty() && std::all_of(ports.begin(), ports.end(),
                                                        [](int p) { return p > 0 && p <= 65535; });
  // Of the counts, only slow may be 0.
  if (!portsValid || seconds <= 0 || slow < 0 || probes <= 0) {
    Usage("--port is required; the counts must be positive");
  }
  const int port = ports.front();

  std::printf("%-10s %-18s %12s %12s %9s\n", "route", "keep-alive clients", "answers/s",
              "per client", "failures");
  for (const auto& [name, target] : targets) {
    for (const int clients : {1, 16, 64}) {
      const loadtest::Rate r =
          loadtest::KeepAliveRate(ports, target, clients, std::chrono::seconds(seconds));
      std::printf("%-10s %-18d %12.0f %12.1f %9ld\n", name.c_str(), clients, r.PerSecond(),
                  r.PerSecond() / clients, r.failures);
      // Shows each row as soon as it is measured, even when the output goes to a pipe.
      std::fflush(stdout);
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
  // Only answered probes have a time here. Sorted, the middle index gives the median and the last
  // entry the maximum; with 20 samples the median is index 10, the upper of the two middle ones.
  std::sort(s.probeMilliseconds.begin(), s.probeMilliseconds.end());
  const double median =
      s.probeMilliseconds.empty() ? 0 : s.probeMilliseconds[s.probeMilliseconds.size() / 2];
  const double most = s.probeMilliseconds.empty() ? 0 : s.probeMilliseconds.back();
  std::printf(
      "with %d slow connections open (%d still open after): a new request answered in %.1f ms "
      "median, %.1f ms at most (%d probes, %d failed)\n",
      s.slowOpened, s.slowStillOpen, median, most, probes, s.probeFailures);
  // Failures of the kept-alive clients show in the table but do not change the status.
  return s.probeFailures == 0 && mix.closeFailures == 0 ? 0 : 1;
}
