// zorvik-reportd: the reference report server for development and tests. Binds to
// 127.0.0.1 unless told otherwise, bounds request sizes and never prints key material.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "access_log.h"
#include "answer.h"
#include "envelope.h"
#include "http/http_server.h"
#include "http/router.h"
#include "http/tls_context.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "report_store.h"
#include "routes.h"

namespace {

// Reads the command line and runs one of three modes: writing a new key pair, dumping stored rows,
// or serving reports. Parse fills an Options that the modes then read unchanged. Serve builds the
// store, the routes and the HTTP server in that order, then leaves the calling thread to the
// server while a second thread waits for signals. Wrong usage exits with 2 and a failure at run
// time with 1.
constexpr const char* kUsage =
    "usage: zorvik-reportd --db FILE|postgresql://... --private-key PEM --wheel-table FILE\n"
    "                      [--port P] [--bind ADDRESS] [--cashing-limit YUAN]\n"
    "                      [--max-body BYTES] [--db-pool CONNECTIONS]\n"
    "                      [--cert PEM --key PEM] [--workers N] [--max-idle N]\n"
    "                      [--request-timeout SECONDS] [--idle-timeout SECONDS]\n"
    "                      [--network-threads N] [--max-per-peer N]\n"
    "                      [--access-log FILE|-|off]\n"
    "       zorvik-reportd --generate-keys DIR\n"
    "       zorvik-reportd --db FILE|postgresql://... --dump reports|wheel|cashouts\n"
    "  --port 0 picks a free port; the address is printed on the first line of output.\n"
    "  --db-pool is the number of database connections (by default one a worker).\n"
    "  --cert and --key (a PEM certificate chain and its key) serve HTTPS instead of HTTP.\n"
    "  --request-timeout bounds a whole request (default 10), --idle-timeout a kept-alive\n"
    "  connection between requests (default 30); --max-idle (default 256) caps those\n"
    "  connections, closing the oldest first; --workers (default 16) run the handlers.\n"
    "  --network-threads caps the event loops, one a core (default 8); --max-per-peer\n"
    "  (default 256) caps the connections of one client address.\n"
    "  --access-log takes a line per answer (default -, standard error); SIGHUP opens the\n"
    "  file again, for logrotate.\n";

// Settings with their defaults. An empty generateKeys or dump means that mode was not asked for,
// and Serve refuses an empty db, privateKey or wheelTable.
struct Options {
  int port = 18650;
  std::string bind = "127.0.0.1";
  std::string db;
  std::string privateKey;
  std::string wheelTable;
  std::string generateKeys;
  std::string dump;
  double cashingLimitYuan = 200.0;
  long maxBody = 64L * 1024;
  reportd::StoreSettings store;
  std::string certificate;
  std::string certificateKey;
  long workers = 16;
  long dbPool = 0;  // 0: one a worker, so that no worker waits for a connection
  long maxIdle = 256;
  long requestTimeoutSeconds = 10;
  long idleTimeoutSeconds = 30;
  long networkThreads = 8;
  long maxPerPeer = 256;
  std::string accessLog = "-";
};

// Exits on the spot without unwinding, so destructors of the caller's locals do not run. Its
// callers use it before they open a store or start a thread.
[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "zorvik-reportd: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

// Accepts a whole decimal number within both bounds, inclusive, and ends the program otherwise.
// "12x" fails because parsing stops at the x, and a number too large for long fails through errno.
// Empty text needs its own test: strtol returns 0 for it with the end pointer on the terminator.
long ParseNumber(const std::string& flag, const std::string& text, long low, long high) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
    Usage(flag + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

// At most the setting, one a core.
unsigned NetworkThreads(const Options& o) {
  // hardware_concurrency may return 0 when the count is unknown, which then counts as one core.
  // The default of 8 gives 4 on a four-core machine and stays 8 on one with sixteen.
  return std::min(static_cast<unsigned>(o.networkThreads),
                  std::max(1u, std::thread::hardware_concurrency()));
}

// Takes flags in pairs of name and value; apart from help, each flag needs a value. When a flag is
// repeated, the last one wins.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (i + 1 >= argc) Usage(flag + " needs a value");
    const std::string value = argv[++i];
    if (flag == "--port") {
      o.port = static_cast<int>(ParseNumber(flag, value, 0, 65535));
    } else if (flag == "--bind") {
      o.bind = value;
    } else if (flag == "--db") {
      o.db = value;
    } else if (flag == "--private-key") {
      o.privateKey = value;
    } else if (flag == "--wheel-table") {
      o.wheelTable = value;
    } else if (flag == "--generate-keys") {
      o.generateKeys = value;
    } else if (flag == "--dump") {
      o.dump = value;
    } else if (flag == "--cashing-limit") {
      o.cashingLimitYuan = static_cast<double>(ParseNumber(flag, value, 0, 1000000));
    } else if (flag == "--db-pool") {
      o.dbPool = ParseNumber(flag, value, 1, 256);
    } else if (flag == "--max-body") {
      o.maxBody = ParseNumber(flag, value, 1024, 16L * 1024 * 1024);
    } else if (flag == "--cert") {
      o.certificate = value;
    } else if (flag == "--key") {
      o.certificateKey = value;
    } else if (flag == "--workers") {
      o.workers = ParseNumber(flag, value, 1, 256);
    } else if (flag == "--max-idle") {
      o.maxIdle = ParseNumber(flag, value, 0, 100000);
    } else if (flag == "--request-timeout") {
      o.requestTimeoutSeconds = ParseNumber(flag, value, 1, 3600);
    } else if (flag == "--idle-timeout") {
      o.idleTimeoutSeconds = ParseNumber(flag, value, 1, 3600);
    } else if (flag == "--network-threads") {
      o.networkThreads = ParseNumber(flag, value, 1, 256);
    } else if (flag == "--max-per-peer") {
      o.maxPerPeer = ParseNumber(flag, value, 1, 1000000);
    } else if (flag == "--access-log") {
      o.accessLog = value;
    } else {
      Usage("unknown flag " + flag);
    }
  }
  // Derived after the loop because flags come in any order: --workers 32 without --db-pool gives a
  // pool of 32, wherever it stands on the line.
  o.store.poolSize = static_cast<int>(o.dbPool > 0 ? o.dbPool : o.workers);
  // Uses the same function as the server's thread count in Serve, so the two numbers agree.
  o.store.readers = static_cast<int>(NetworkThreads(o));
  return o;
}

// Reads in binary mode so that the bytes arrive unchanged; a file that cannot be opened throws
// with its name, which main prints.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The Base64 of the DER public key in 64-character lines joined by CR LF.
std::string SettingsForm(const std::string& der) {
  const std::string b64 = platform::crypto::Base64Encode(der);
  std::string out;
  for (std::size_t i = 0; i < b64.size(); i += 64) {
    // The break goes before each line but the first, so the text does not end in one: 130
    // characters become lines of 64, 64 and 2.
    if (i > 0) out += "\r\n";
    out += b64.substr(i, 64);
  }
  return out;
}

int GenerateKeys(const std::string& dir) {
  std::error_code ec;
  // An error here is not reported by itself; if the directory is missing, opening the key file
  // below fails and is.
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path privatePath = std::filesystem::path(dir) / "private_key.pem";
  // Replacing a key would cut off whoever still uses its public half, so an existing file ends the
  // run before a key is generated.
  if (std::filesystem::exists(privatePath)) {
    std::fprintf(stderr, "zorvik-reportd: %s exists; not replaced\n", privatePath.c_str());
    return 1;
  }
  const auto key = platform::crypto::RsaPrivateKey::Generate(2048);
  {
    // The mask must be in place when the file is created: it strips group and other permissions
    // from the start, leaving no moment when others could open the key. The old mask returns right
    // after the open.
    const mode_t old = umask(077);
    std::ofstream out(privatePath, std::ios::binary);
    umask(old);
    out << key.ToPem();
    // Also catches a failed open, since writing to an unopened stream leaves it in a failed state.
    if (!out) {
      std::fprintf(stderr, "zorvik-reportd: %s cannot be written\n", privatePath.c_str());
      return 1;
    }
  }
  platform::OrderedJson settings;
  settings["encrypt"]["RSAPublicKey"] = SettingsForm(key.PublicKeyDer());
  // The settings go to standard output and the messages to standard error, so the JSON can be
  // redirected to a file on its own.
  std::printf("%s\n", settings.dump(2).c_str());
  std::fprintf(stderr,
               "private key written to %s; put the public key above in the game's settings\n",
               privatePath.c_str());
  return 0;
}

int Dump(const Options& o) {
  const auto store = reportd::OpenReportStore(o.db, o.store);
  for (const auto& row : store->Dump(o.dump)) {
    // Prints each row as compact JSON on one line. Bytes that are not valid UTF-8 are replaced;
    // the library's default would throw and end the dump midway.
    std::printf("%s\n", row.dump(-1, ' ', false, platform::Json::error_handler_t::replace).c_str());
  }
  return 0;
}

// Connections the server may hold: what the descriptor limit allows beside the storage's
// descriptors and 64 for the rest, raised to the hard limit first. Running out of
// descriptors would fail storage, not only new connections.
std::size_t ConnectionSlots(int storageDescriptors) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1000;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // Read again because raising the limit may fail, and the count must rest on the limit in
    // force.
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  const rlim_t reserve = 64 + static_cast<rlim_t>(storageDescriptors);
  // With a limit of 1024 and 16 storage descriptors the reserve is 80, leaving 944 connections.
  // Should the limit be no more than twice the reserve, the result is 64; this test also keeps the
  // unsigned subtraction from wrapping.
  return limit.rlim_cur > 2 * reserve ? static_cast<std::size_t>(limit.rlim_cur - reserve) : 64;
}

// Runs the server until a signal or a failure and returns the exit code. Locals are destroyed in
// reverse order, so the server goes before the access log, TLS context, store and router that it
// or its handlers refer to; keep that order when adding one.
int Serve(const Options& o) {
  if (o.db.empty()) Usage("--db is required");
  if (o.privateKey.empty()) Usage("--private-key is required");
  if (o.wheelTable.empty()) Usage("--wheel-table is required");
  // True when exactly one of the two was given; with neither, the server speaks plain HTTP.
  if (o.certificate.empty() != o.certificateKey.empty()) Usage("--cert and --key go together");

  // Signals are taken by a waiting thread, so that stopping the server and reopening its log
  // run outside a signal handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  // Must come before any thread starts, since new threads inherit the mask. A thread with these
  // signals unblocked could take one, and its default action would end the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A peer that goes away while TLS writes to it must end that connection, not the server.
  signal(SIGPIPE, SIG_IGN);

  // The router outlives the store: reports still committing when the server stops are
  // answered (to nobody) through it.
  reportd::Router router;
  const auto store = reportd::OpenReportStore(o.db, o.store);
  const reportd::Envelope envelope(platform::crypto::RsaPrivateKey::FromPem(ReadAll(o.privateKey)));
  reportd::RouteConfig config;
  config.wheelTable = o.wheelTable;
  // Yuan to fen, a hundredth: the default 200.0 becomes 20000. The flag takes whole yuan, so the
  // product is exact.
  config.cashingLimitFen = static_cast<std::int64_t>(o.cashingLimitYuan * 100.0);
  // Stays empty without a certificate. It lives in this scope because the server options keep a
  // pointer to it.
  std::optional<reportd::TlsContext> tls;
  if (!o.certificate.empty()) tls.emplace(o.certificate, o.certificateKey);

  // A database that cannot be reached gets a clear answer, never a success.
  router.SetExceptionHandler(
      [](const reportd::HttpRequest& req, reportd::HttpResponse& res, std::exception_ptr error) {
        res.status = 500;
        try {
          // Rethrowing is the way to learn the type behind an exception_ptr. A StoreUnavailable
          // turns the 500 into 503. Something not derived from std::exception escapes this
          // handler, and Router::Failure then logs it and answers an empty 500.
          std::rethrow_exception(std::move(error));
        } catch (const reportd::StoreUnavailable& e) {
          res.status = 503;
          std::fprintf(stderr, "%s: %s\n", req.path.c_str(), e.what());
        } catch (const std::exception& e) {
          std::fprintf(stderr, "%s: %s\n", req.path.c_str(), e.what());
        }
        res.SetContent(
            reportd::MakeAnswer(res.status, reportd::Answer("error", "服务器繁忙,请稍后再试")).body,
            "application/json;charset=utf-8");
      });
  // Routes are added before the server exists, because the network threads read the table without
  // a lock.
  reportd::AddRoutes(router, config, *store, envelope);
  reportd::HttpServerOptions options;
  options.bind = o.bind;
  options.port = o.port;
  options.limits.maxBodyBytes = static_cast<std::size_t>(o.maxBody);
  options.requestTimeout = std::chrono::seconds(o.requestTimeoutSeconds);
  options.idleTimeout = std::chrono::seconds(o.idleTimeoutSeconds);
  options.maxIdle = static_cast<std::size_t>(o.maxIdle);
  // Computed once the store is open, as it is the store that tells how many descriptors it may
  // need.
  options.maxConnections = ConnectionSlots(store->MostDescriptors());
  options.workers = static_cast<unsigned>(o.workers);
  options.maxPerPeer = static_cast<std::size_t>(o.maxPerPeer);
  options.networkThreads = NetworkThreads(o);
  options.tls = tls ? &*tls : nullptr;
  reportd::AccessLog accessLog(o.accessLog);
  // By path only: queries and bodies carry codes, tokens and secrets.
  if (accessLog.Enabled()) {
    // Captures the log by reference and may be called on several network threads at once. When
    // logging is off, the function stays empty.
    options.log = [&accessLog](std::string_view method, std::string_view path, int status) {
      accessLog.Add(method, path, status);
    };
  }
  reportd::HttpServer server(std::move(options), router);
  int port = 0;
  try {
    // Listening comes before the signal thread starts, so a failure can simply return: destroying
    // a thread that was not joined would terminate the process.
    port = server.Listen();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvik-reportd: %s\n", e.what());
    return 1;
  }
  std::printf("zorvik-reportd listening on %s://%s:%d\n", tls ? "https" : "http",
              o.bind.find(':') != std::string::npos ? ("[" + o.bind + "]").c_str() : o.bind.c_str(),
              port);
  // Standard output is buffered when it is a pipe or a file, so without the flush a program
  // waiting for this line to learn the port would not see it.
  std::fflush(stdout);

  std::thread stopper([&server, &accessLog, signals] {
    // SIGHUP reopens the log and waits again; SIGINT or SIGTERM leaves the loop and stops the
    // server, which lets Run return on the main thread.
    for (;;) {
      int received = 0;
      sigwait(&signals, &received);
      if (received != SIGHUP) break;
      accessLog.Reopen();
    }
    server.Stop();
  });
  int result = 0;
  // Caught here and not left to main, because the signal thread must be joined before this scope
  // ends.
  try {
    server.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvik-reportd: %s\n", e.what());
    result = 1;
  }
  // Run only returns after Stop() or a failure; wake the stopper if needed. SIGTERM is
  // blocked and only awaited by sigwait there: it wakes the thread, never kills it.
  pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  stopper.join();
  return result;
}

}  // namespace

// Key generation takes precedence over a dump, and a dump over serving. Parse ends the program
// itself on bad flags, while exceptions from the chosen mode become one line on standard error and
// exit code 1.
int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  try {
    if (!o.generateKeys.empty()) return GenerateKeys(o.generateKeys);
    if (!o.dump.empty()) {
      if (o.db.empty()) Usage("--dump needs --db");
      return Dump(o);
    }
    return Serve(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvik-reportd: %s\n", e.what());
    return 1;
  }
}
