// The SQLite backend: a pool of connections to one file in WAL mode with full sync, so a
// committed batch survives a crash of the machine too. Writers take the database's write
// lock at BEGIN IMMEDIATE, which makes each money decision one serial transaction across
// threads and processes alike.
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "cashout_ledger.h"
#include "connection_pool.h"
#include "platform/json.h"
#include "schema.h"
#include "statements.h"
#include "store_backends.h"
#include "store_rows.h"

namespace reportd {
namespace {

constexpr std::chrono::milliseconds kBusyTimeout{10000};

// Keeps reports, wheel requests, logins and cashouts in SQLite. Each store call borrows a
// connection from the pool; the connection finds or prepares the statement by its text, binds the
// parameters, steps it and resets it for the next use. Work that has to be all or nothing goes
// through InTransaction. The shared decision and insert functions see a connection only as
// sql::Session, so they reach the database through Value and Run. The store's constructor brings
// the schema up to date before a caller can use the pool. Times are whole seconds of the system
// clock.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class SqliteConnection final : public sql::Session {
 public:
  explicit SqliteConnection(const std::filesystem::path& file,
                            std::chrono::milliseconds busyTimeout = kBusyTimeout)
      : busyTimeout_(busyTimeout) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("database " + file.string() + ": " + message);
    }
    try {
      // Writers queue on the write lock; a money decision holds it for well under this.
      sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
      EnterWal();
      Exec("PRAGMA synchronous=FULL");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~SqliteConnection() override {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw std::runtime_error("database: " + message);
    }
  }

  // A row whose first column is NULL gives an empty string; nullopt means only that there was no
  // row.
  std::optional<std::string> Value(const std::string& statement,
                                   const sql::Params& params) override {
    sqlite3_stmt* s = Bound(statement, params);
    std::optional<std::string> value;
    if (Step(s)) value = Text(s, 0);
    // The text is already copied, which matters because the reset invalidates column pointers.
    // Without the reset the statement would stay open on its row and keep its read transaction
    // alive.
    sqlite3_reset(s);
    return value;
  }
  void Run(const std::string& statement, const sql::Params& params) override {
    sqlite3_stmt* s = Bound(statement, params);
    Step(s);
    sqlite3_reset(s);
  }

  // Runs `body` between BEGIN IMMEDIATE and COMMIT, rolling back when it throws.
  template <typename Body>
  auto InTransaction(Body&& body) {
    // Stays outside the try block: when the lock cannot be had within the busy timeout, there is
    // no transaction to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
      // The result is held in a variable, so `body` must return a value; callers with nothing to
      // report return 0.
      auto result = body();
      Exec("COMMIT");
      return result;
    } catch (...) {
      // Calls SQLite directly rather than through Exec, whose exception would replace the one
      // being handled. An error here is ignored, for instance when SQLite has already rolled back
      // by itself. A failed COMMIT ends up here too.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::vector<platform::Json> Rows(const char* query) {
    sqlite3_stmt* s = Bound(query, {});
    std::vector<platform::Json> rows;
    while (Step(s)) {
      platform::Json row = platform::Json::object();
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        PutColumn(row, sqlite3_column_name(s, c), Text(s, c),
                  sqlite3_column_type(s, c) == SQLITE_INTEGER);
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(s);
    return rows;
  }

 private:
  // The statement prepared once per connection, with `params` bound to $1, $2, ...
  sqlite3_stmt* Bound(const std::string& statement, const sql::Params& params) {
    // A reference into the map, so that the prepare below fills the cache entry itself. After a
    // failed prepare the entry stays null and the next call tries again.
    sqlite3_stmt*& s = statements_[statement];
    if (s == nullptr && sqlite3_prepare_v3(db_, statement.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                                           &s, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
    }
    // Bindings survive a reset. Clearing them makes a parameter that this call does not supply
    // NULL instead of the previous call's value.
    sqlite3_clear_bindings(s);
    for (std::size_t i = 0; i < params.size(); ++i) {
      // Parameters are looked up by name, so params[0] goes to "$1" wherever it stands in the
      // text. A value whose name the statement does not use is skipped.
      const int index = sqlite3_bind_parameter_index(s, ("$" + std::to_string(i + 1)).c_str());
      if (index > 0) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so `params` may go away before the step.
        // An empty string is bound as empty text, not as NULL.
        sqlite3_bind_text(s, index, params[i].data(), static_cast<int>(params[i].size()),
                          SQLITE_TRANSIENT);
      }
    }
    return s;
  }
  bool Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      // Copied before the reset, since later SQLite calls may overwrite the message. The reset
      // leaves the cached statement ready to be bound again after the error.
      const std::string message = sqlite3_errmsg(db_);
      sqlite3_reset(s);
      throw std::runtime_error("database: " + message);
    }
    return false;
  }
  static std::string Text(sqlite3_stmt* s, int column) {
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form.
    // Using the count keeps text with embedded NULs whole; NULL becomes an empty string.
    const auto* p = sqlite3_column_text(s, column);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p),
                                      static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                        : std::string();
  }

  // Switching a new file to WAL reads its header under a shared lock and then needs the
  // exclusive one. When several processes open the file at once, each holds a shared lock
  // the others wait for, and SQLite breaks that deadlock by answering SQLITE_BUSY at once
  // instead of calling the busy handler. The failed switch leaves no lock behind, so it is
  // tried again until the busy time-out.
  void EnterWal() {
    const auto until = std::chrono::steady_clock::now() + busyTimeout_;
    for (;;) {
      const int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) return;
      if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until) {
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::chrono::milliseconds busyTimeout_;
  sqlite3* db_ = nullptr;
  // Entries stay until the connection closes. The batched report insert adds at most 32 of them,
  // one for each possible row count.
  std::map<std::string, sqlite3_stmt*> statements_;  // keyed by the statement's text
};

class SqliteStore final : public ReportStore {
  // Runs `body` on a connection of the pool.
  template <typename Body>
  auto Use(Body&& body) {
    // The lease lasts until `body` has returned or thrown, so what `body` returns must not point
    // into the connection.
    auto lease = pool_.Acquire();
    return body(*lease);
  }

 public:
  SqliteStore(const std::filesystem::path& file, const StoreSettings& settings)
      : pool_(settings.poolSize, [file] { return std::make_unique<SqliteConnection>(file); }),
        readers_(settings.readers,
                 [file] { return std::make_unique<SqliteConnection>(file, kReaderBusyTimeout); }),
        connections_(settings.poolSize + settings.readers) {
    // The first connection is opened here, so that a file that cannot be opened stops the
    // start with its own message.
    SqliteConnection first(file);
    Migrate(first);
  }
  ~SqliteStore() override { FinishReports(); }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void AddReports(const std::vector<Report>& reports) override {
    Use([&](SqliteConnection& c) {
      return c.InTransaction([&] {
        InsertReports(c, reports, Now());
        return 0;
      });
    });
  }
  void AddWheelRequest(const std::string& userId, const std::string& packageId) override {
    Use([&](SqliteConnection& c) {
      c.Run(sql::kInsertWheelRequest, {userId, packageId, std::to_string(Now())});
      return 0;
    });
  }
  CashoutOutcome CashOut(const CashoutRequest& request, std::int64_t limitFen) override {
    return Use([&](SqliteConnection& c) {
      return c.InTransaction([&] { return DecideCashout(c, request, limitFen, Now()); });
    });
  }
  CashoutState QueryCashout(const std::string& openid, const std::string& requestId) override {
    return Use([&](SqliteConnection& c) {
      return c.InTransaction([&] { return DecideCashoutState(c, openid, requestId, Now()); });
    });
  }
  void AddLogin(const std::string& accessToken, const std::string& refreshToken,
                const std::string& openid) override {
    Use([&](SqliteConnection& c) {
      c.Run(sql::kInsertLogin, {accessToken, refreshToken, openid, std::to_string(Now())});
      return 0;
    });
  }
  std::optional<std::string> OpenIdOfToken(const std::string& accessToken) override {
    auto lease = readers_.Acquire();
    return lease->Value(sql::kOpenIdOfToken, {accessToken});
  }
  // A WAL reader never waits for the writer, and reads have connections of their own.
  bool ReadsWithoutWaiting() const override { return true; }
  // The database and its log a connection, the shared memory once, a spare for a journal.
  int MostDescriptors() const override { return 2 * connections_ + 2; }
  std::vector<platform::Json> Dump(const std::string& table) override {
    const char* query = sql::DumpQuery(table);
    return Use([&](SqliteConnection& c) { return c.Rows(query); });
  }

 private:
  static void Migrate(SqliteConnection& c) {
    // The version is read under the write lock. Of two processes starting together, the second
    // waits and then sees what the first applied. All pending steps share the transaction, so a
    // failing one leaves the schema as it was.
    c.InTransaction([&] {
      c.Exec(kSchemaVersionTable);
      const std::int64_t applied = std::stoll(
          c.Value("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {}).value_or("0"));
      for (const Migration& m : Migrations()) {
        // Only the highest applied version counts: with 2 recorded, 1 and 2 are skipped and 3
        // runs. A new migration therefore needs a number above all earlier ones, or existing
        // databases will pass it by.
        if (m.version <= applied) continue;
        c.Exec(MigrationSql(m, Dialect::Sqlite));
        c.Run("INSERT INTO schema_migrations(version, applied_at) VALUES($1, $2)",
              {std::to_string(m.version), std::to_string(Now())});
      }
      return 0;
    });
  }

  // A WAL reader waits only while another process recovers the file after a crash; on a
  // network thread it gives up soon, and the request gets an error answer.
  static constexpr std::chrono::milliseconds kReaderBusyTimeout{200};

  ConnectionPool<SqliteConnection> pool_;
  ConnectionPool<SqliteConnection> readers_;  // as many as the threads that read
  int connections_;
};

}  // namespace

std::unique_ptr<ReportStore> OpenSqliteStore(const std::filesystem::path& file,
                                             const StoreSettings& settings) {
  return std::make_unique<SqliteStore>(file, settings);
}

}  // namespace reportd
