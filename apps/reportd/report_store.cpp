// Every statement is prepared with bound parameters; nothing from a request is spliced
// into SQL text.
#include "report_store.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

#include "platform/json.h"

namespace reportd {
namespace {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      throw std::runtime_error(std::string("database: ") +
                               sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    return false;
  }
  std::string Text(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p),
                                      static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                        : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  int Columns() const { return sqlite3_column_count(stmt_); }
  std::string Name(int column) const { return sqlite3_column_name(stmt_, column); }
  bool IsInt(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ReportStore::ReportStore(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("database " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  Exec("PRAGMA journal_mode=WAL");
  Exec(
      "CREATE TABLE IF NOT EXISTS reports(id INTEGER PRIMARY KEY, kind TEXT NOT NULL,"
      " query TEXT NOT NULL, fields TEXT NOT NULL, received_at INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS wheel_requests(id INTEGER PRIMARY KEY, user_id TEXT NOT NULL,"
      " package_id TEXT NOT NULL, received_at INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS cashouts(id INTEGER PRIMARY KEY, openid TEXT NOT NULL,"
      " app_id TEXT NOT NULL, user_id TEXT NOT NULL, amount_fen INTEGER NOT NULL,"
      " description TEXT NOT NULL, result TEXT NOT NULL, received_at INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS logins(access_token TEXT PRIMARY KEY, refresh_token TEXT NOT"
      " NULL, openid TEXT NOT NULL, created_at INTEGER NOT NULL);");
}

ReportStore::~ReportStore() { sqlite3_close(db_); }

void ReportStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("database: " + message);
  }
}

void ReportStore::AddReport(const std::string& kind, const std::string& query,
                            const std::vector<std::pair<std::string, std::string>>& fields) {
  platform::Json list = platform::Json::array();
  for (const auto& [key, value] : fields) list.push_back({key, value});
  const std::string text = list.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT INTO reports(kind, query, fields, received_at) VALUES(?,?,?,?)");
  s.Bind(1, kind).Bind(2, query).Bind(3, text).Bind(4, Now()).Step();
}

void ReportStore::AddWheelRequest(const std::string& userId, const std::string& packageId) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT INTO wheel_requests(user_id, package_id, received_at) VALUES(?,?,?)");
  s.Bind(1, userId).Bind(2, packageId).Bind(3, Now()).Step();
}

std::int64_t ReportStore::PaidFen(const std::string& openid) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT COALESCE(SUM(amount_fen), 0) FROM cashouts WHERE openid = ? AND result = "
              "'paid'");
  s.Bind(1, openid);
  return s.Step() ? s.Int(0) : 0;
}

void ReportStore::AddCashout(const std::string& openid, const std::string& appId,
                             const std::string& userId, std::int64_t amountFen,
                             const std::string& description, bool paid) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "INSERT INTO cashouts(openid, app_id, user_id, amount_fen, description, result,"
              " received_at) VALUES(?,?,?,?,?,?,?)");
  s.Bind(1, openid).Bind(2, appId).Bind(3, userId).Bind(4, amountFen).Bind(5, description);
  s.Bind(6, std::string(paid ? "paid" : "refused")).Bind(7, Now()).Step();
}

void ReportStore::AddLogin(const std::string& accessToken, const std::string& refreshToken,
                           const std::string& openid) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "INSERT INTO logins(access_token, refresh_token, openid, created_at) "
              "VALUES(?,?,?,?)");
  s.Bind(1, accessToken).Bind(2, refreshToken).Bind(3, openid).Bind(4, Now()).Step();
}

std::optional<std::string> ReportStore::OpenIdOfToken(const std::string& accessToken) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT openid FROM logins WHERE access_token = ?");
  s.Bind(1, accessToken);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::vector<platform::Json> ReportStore::Dump(const std::string& table) {
  const char* sql = nullptr;
  if (table == "reports") {
    sql = "SELECT id, kind, query, fields, received_at FROM reports ORDER BY id";
  } else if (table == "wheel") {
    sql = "SELECT id, user_id, package_id, received_at FROM wheel_requests ORDER BY id";
  } else if (table == "cashouts") {
    sql =
        "SELECT id, openid, app_id, user_id, amount_fen, description, result, received_at FROM "
        "cashouts ORDER BY id";
  } else {
    throw std::invalid_argument("unknown table " + table + " (reports, wheel or cashouts)");
  }
  std::lock_guard lock(mutex_);
  Statement s(db_, sql);
  std::vector<platform::Json> rows;
  while (s.Step()) {
    platform::Json row = platform::Json::object();
    for (int c = 0; c < s.Columns(); ++c) {
      const std::string name = s.Name(c);
      if (name == "fields") {
        row[name] = platform::Json::parse(s.Text(c), nullptr, false);
      } else if (s.IsInt(c)) {
        row[name] = s.Int(c);
      } else {
        row[name] = s.Text(c);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace reportd
