// The PostgreSQL backend, for several server instances on one database. Each money decision
// is one READ COMMITTED transaction that first takes a transaction-scoped advisory lock on
// the open id, so decisions for one open id run one after another whichever instance takes
// them; the unique request id index catches the rest (one id sent for two open ids), and
// such a conflict, a serialization failure or a deadlock is retried a bounded number of
// times. A broken connection is dropped and reopened by the pool with back-off.
#include <libpq-fe.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "cashout_ledger.h"
#include "connection_pool.h"
#include "platform/json.h"
#include "schema.h"
#include "statements.h"
#include "store_backends.h"
#include "store_rows.h"

namespace reportd {
namespace {

// Lock keys: the schema lock is a single 64-bit key, the open-id locks use the pair form,
// and the two forms never collide.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(1735000017)";
constexpr const char* kOpenIdLock = "SELECT pg_advisory_xact_lock(1735, hashtext($1))";
constexpr int kAttempts = 5;
constexpr int kReportCommitters = 4;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A statement failed on a working connection; `state` is its SQLSTATE.
class PgError : public std::runtime_error {
 public:
  PgError(const std::string& message, std::string sqlState)
      : std::runtime_error(message), state(std::move(sqlState)) {}
  bool Retryable() const {
    return state == "23505" || state == "40001" || state == "40P01";  // unique, serialize, deadlock
  }
  std::string state;
};

// The connection itself is gone.
class ConnectionLost : public StoreUnavailable {
 public:
  using StoreUnavailable::StoreUnavailable;
};

// The connection was found gone before a transaction began (it broke while idle in the
// pool, say by a restart of the database), so the work can go to another one.
class StaleConnection : public ConnectionLost {
 public:
  using ConnectionLost::ConnectionLost;
};

class Result {
 public:
  explicit Result(PGresult* result) : result_(result) {}
  ~Result() { PQclear(result_); }
  Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
  Result& operator=(Result&&) = delete;
  PGresult* get() const { return result_; }

 private:
  PGresult* result_;
};

class PgConnection final : public sql::Session {
 public:
  explicit PgConnection(const std::string& address) {
    // A stopped (not dead) instance must not hold an open id's lock for ever, nor make the
    // other instances' requests for it pile up: its idle transaction is ended by the
    // database, and a lock wait gives up. The address's own values, if any, win: later
    // values override earlier ones.
    const char* keys[] = {"connect_timeout", "options", "dbname", nullptr};
    const char* values[] = {"5",
                            "-c lock_timeout=5000 -c idle_in_transaction_session_timeout=30000",
                            address.c_str(), nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
      const std::string message = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      throw std::runtime_error("PostgreSQL: " + Trimmed(message));
    }
  }
  ~PgConnection() override { PQfinish(conn_); }
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  std::optional<std::string> Value(const std::string& statement,
                                   const sql::Params& params) override {
    const Result r = Execute(statement, params);
    if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0) return std::nullopt;
    return std::string(PQgetvalue(r.get(), 0, 0),
                       static_cast<std::size_t>(PQgetlength(r.get(), 0, 0)));
  }
  void Run(const std::string& statement, const sql::Params& params) override {
    Execute(statement, params);
  }
  void Exec(const std::string& sql) { Check(PQexec(conn_, sql.c_str()), sql); }
  void Begin() {
    try {
      Exec("BEGIN");
    } catch (const ConnectionLost& e) {
      throw StaleConnection(e.what());
    }
  }

  // Runs `body` in one transaction, after locking `openid`'s decisions when one is given;
  // retries it from the start on a conflict with another transaction.
  template <typename Body>
  auto InTransaction(const std::string& openid, Body&& body) {
    for (int attempt = 1;; ++attempt) {
      try {
        Begin();
        if (!openid.empty()) Run(kOpenIdLock, {openid});
        auto result = body();
        Exec("COMMIT");
        return result;
      } catch (const PgError& e) {
        Rollback();
        if (!e.Retryable() || attempt == kAttempts) throw;
      } catch (...) {
        Rollback();
        throw;
      }
    }
  }

  std::vector<platform::Json> Rows(const char* query) {
    const Result r = Execute(query, {});
    std::vector<platform::Json> rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      platform::Json row = platform::Json::object();
      for (int c = 0; c < PQnfields(r.get()); ++c) {
        const Oid type = PQftype(r.get(), c);
        PutColumn(row, PQfname(r.get(), c), PQgetvalue(r.get(), i, c),
                  type == 20 || type == 21 || type == 23);  // int8, int2, int4
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  static std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

  // The statement prepared once per connection, run with text parameters.
  Result Execute(const std::string& statement, const sql::Params& params) {
    auto [it, added] = prepared_.try_emplace(statement, "s" + std::to_string(prepared_.size()));
    if (added) {
      try {
        Check(PQprepare(conn_, it->second.c_str(), statement.c_str(),
                        static_cast<int>(params.size()), nullptr),
              statement);
      } catch (...) {
        prepared_.erase(it);
        throw;
      }
    }
    std::vector<const char*> values;
    for (const auto& p : params) {
      // libpq takes parameters as C strings: a NUL would cut the value short unseen.
      if (p.find('\0') != std::string::npos) throw PgError("PostgreSQL: text with a NUL byte", "");
      values.push_back(p.c_str());
    }
    return Check(PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                                values.data(), nullptr, nullptr, 0),
                 statement);
  }

  Result Check(PGresult* raw, const std::string& sql) {
    Result r(raw);
    const ExecStatusType status = raw != nullptr ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return r;
    if (PQstatus(conn_) != CONNECTION_OK) {
      throw ConnectionLost("PostgreSQL connection lost: " + Trimmed(PQerrorMessage(conn_)));
    }
    // Only the primary message: the detail of a key conflict quotes the key, which can be a
    // login token.
    const char* state = raw != nullptr ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    if (state != nullptr && std::string_view(state) == "55P03") {
      throw StoreUnavailable("PostgreSQL: a lock wait timed out");
    }
    const char* primary =
        raw != nullptr ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    throw PgError(std::string("PostgreSQL: ") +
                      (primary != nullptr ? primary : "statement failed") + " (" +
                      sql.substr(0, 60) + ")",
                  state != nullptr ? state : "");
  }

  void Rollback() {
    if (PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
  }

  PGconn* conn_ = nullptr;
  std::map<std::string, std::string> prepared_;  // statement text -> prepared name
};

class PostgresStore final : public ReportStore {
  // Runs `body` on a connection of the pool; a connection found broken is dropped. When it
  // broke before the work began, or the work only reads, the work moves on to the next
  // one, so that after a restart of the database only its downtime is answered with errors.
  template <typename Body>
  auto Use(Body&& body, bool onlyReads = false) {
    for (int attempt = 0;; ++attempt) {
      auto lease = pool_.Acquire();
      try {
        return body(*lease);
      } catch (const StaleConnection&) {
        lease.Discard();
        if (attempt >= poolSize_) throw;
      } catch (const ConnectionLost&) {
        lease.Discard();
        if (!onlyReads || attempt >= poolSize_) throw;
      }
    }
  }

 public:
  // PostgreSQL flushes the log of transactions committing side by side at once, so batches
  // commit on a few threads; SQLite's one write lock would only make them queue.
  PostgresStore(const std::string& address, const StoreSettings& settings)
      : ReportStore(kReportCommitters),
        poolSize_(settings.poolSize),
        pool_(settings.poolSize, [address] { return std::make_unique<PgConnection>(address); }) {
    PgConnection first(address);
    first.InTransaction("", [&] {
      first.Run(kSchemaLock, {});
      first.Exec(kSchemaVersionTable);
      const std::int64_t applied = std::stoll(
          first.Value("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {}).value_or("0"));
      for (const Migration& m : Migrations()) {
        if (m.version <= applied) continue;
        first.Exec(MigrationSql(m, Dialect::Postgres));
        first.Run("INSERT INTO schema_migrations(version, applied_at) VALUES($1, $2)",
                  {std::to_string(m.version), std::to_string(Now())});
      }
      return 0;
    });
  }
  ~PostgresStore() override { FinishReports(); }

  int MostDescriptors() const override { return poolSize_; }
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  void AddReports(const std::vector<Report>& reports) override {
    Use([&](PgConnection& c) {
      return c.InTransaction("", [&] {
        InsertReports(c, reports, Now());
        return 0;
      });
    });
  }
  void AddWheelRequest(const std::string& userId, const std::string& packageId) override {
    Use([&](PgConnection& c) {
      return c.InTransaction("", [&] {
        c.Run(sql::kInsertWheelRequest, {userId, packageId, std::to_string(Now())});
        return 0;
      });
    });
  }
  CashoutOutcome CashOut(const CashoutRequest& request, std::int64_t limitFen) override {
    return Use([&](PgConnection& c) {
      return c.InTransaction(request.openid,
                             [&] { return DecideCashout(c, request, limitFen, Now()); });
    });
  }
  CashoutState QueryCashout(const std::string& openid, const std::string& requestId) override {
    return Use([&](PgConnection& c) {
      return c.InTransaction(openid,
                             [&] { return DecideCashoutState(c, openid, requestId, Now()); });
    });
  }
  void AddLogin(const std::string& accessToken, const std::string& refreshToken,
                const std::string& openid) override {
    Use([&](PgConnection& c) {
      return c.InTransaction("", [&] {
        c.Run(sql::kInsertLogin, {accessToken, refreshToken, openid, std::to_string(Now())});
        return 0;
      });
    });
  }
  std::optional<std::string> OpenIdOfToken(const std::string& accessToken) override {
    return Use([&](PgConnection& c) { return c.Value(sql::kOpenIdOfToken, {accessToken}); }, true);
  }
  std::vector<platform::Json> Dump(const std::string& table) override {
    const char* query = sql::DumpQuery(table);
    return Use([&](PgConnection& c) { return c.Rows(query); }, true);
  }

 private:
  int poolSize_;
  ConnectionPool<PgConnection> pool_;
};

}  // namespace

std::unique_ptr<ReportStore> OpenPostgresStore(const std::string& address,
                                               const StoreSettings& settings) {
  return std::make_unique<PostgresStore>(address, settings);
}

}  // namespace reportd
