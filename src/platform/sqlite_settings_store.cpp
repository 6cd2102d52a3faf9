// SQLite backend of the settings store, with the check and set-aside of a broken save.
//
// Durability: WAL mode with synchronous=FULL, so every commit syncs the WAL before the
// set returns. NORMAL would already survive the process being killed (the WAL frames sit
// in the kernel's page cache), but could lose the last sets on power loss or an OS crash,
// which on a phone or a laptop running on battery is an ordinary event. One sync per set
// is cheap at the game's rate of saves (single fields on game events).
#include "platform/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/log.h"

namespace platform {
namespace {

// The getter that answers a row; any other value in `kind` answers no getter.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// SQLite keeps a NaN as NULL, so `value` may be NULL for a float.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kFindSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM prefs";

// Another instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 3000;

enum class Verdict { Ok, Broken, Fatal };

// Failures caused by the surroundings rather than the file: nothing is set aside.
bool IsEnvironmentFailure(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    throw SettingsStoreError("settings text too long");
  }
  // A null pointer would bind SQL NULL, so an empty view still points at a text.
  const char* data = text.empty() ? "" : text.data();
  sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a statement that answers one text row (a pragma).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string TimeStamp(UtcTime when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return text.data();
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// Companion files SQLite finds by name next to the database: they travel with it.
constexpr std::array<const char*, 2> kCompanions = {"-wal", "-journal"};

// Renames `file` and its companions to a free time-stamped name; true on success.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& target,
               std::string& reason) {
  std::error_code ec;
  const std::string base = file.stem().string() + "-broken-" + TimeStamp(Clock::UtcNow());
  const std::string extension = file.extension().string();
  for (int n = 1;; ++n) {
    std::string name = base;
    if (n > 1) name.append("-").append(std::to_string(n));
    target = file.parent_path() / name.append(extension);
    bool taken = std::filesystem::exists(std::filesystem::symlink_status(target, ec));
    for (const char* suffix : kCompanions) {
      taken = taken ||
              std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(target, suffix)));
    }
    if (!taken) break;
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    reason = "cannot move it aside: " + ec.message();
    return false;
  }
  for (const char* suffix : kCompanions) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
    // Left in place, an old WAL would be replayed into the fresh save.
    std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
    if (ec) {
      reason = "cannot move " + companion.filename().string() + " aside: " + ec.message();
      return false;
    }
  }
  // The shared-memory index is rebuilt from the WAL; it is only a cache.
  std::filesystem::remove(WithSuffix(file, "-shm"), ec);
  SyncFolder(file.parent_path());
  return true;
}

}  // namespace

struct SqliteSettingsStore::Statements {
  sqlite3_stmt* find = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;

  Statements() = default;
  Statements(const Statements&) = delete;
  Statements& operator=(const Statements&) = delete;
  ~Statements() {
    for (sqlite3_stmt* statement : {find, upsert, remove, clear}) sqlite3_finalize(statement);
  }

  int Prepare(sqlite3* db) {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&find, kFindSql}, {&upsert, kUpsertSql}, {&remove, kDeleteSql}, {&clear, kClearSql}};
    for (const auto& [slot, sql] : all) {
      const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
};

namespace {

// Looks `key` up; the statement stays on its row until the row ends, then is reset.
class Row {
 public:
  Row(sqlite3* db, sqlite3_stmt* statement, std::string_view key) : statement_(statement) {
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      found_ = true;
    } else if (rc != SQLITE_DONE) {
      std::string message = sqlite3_errmsg(db);
      Reset();
      throw SettingsStoreError("cannot read setting '" + std::string(key) + "': " + message);
    }
  }
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  ~Row() { Reset(); }

  // True when the key holds a value of `kind`.
  bool Holds(int kind) const { return found_ && sqlite3_column_int(statement_, 0) == kind; }
  bool Found() const { return found_; }
  sqlite3_stmt* Statement() const { return statement_; }

 private:
  void Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  sqlite3_stmt* statement_;
  bool found_ = false;
};

// Runs a bound write statement as its own synced transaction.
void Write(sqlite3* db, sqlite3_stmt* statement, std::string_view key, std::string_view action) {
  const int rc = sqlite3_step(statement);
  std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) {
    throw SettingsStoreError("cannot " + std::string(action) + " '" + std::string(key) +
                             "': " + message);
  }
}

struct Attempt {
  Verdict verdict = Verdict::Ok;
  sqlite3* db = nullptr;
  std::string reason;
};

Attempt Reject(sqlite3* db, Verdict verdict, std::string reason) {
  sqlite3_close_v2(db);
  return {verdict, nullptr, std::move(reason)};
}

Attempt RejectFor(sqlite3* db, int rc) {
  return Reject(db, IsEnvironmentFailure(rc) ? Verdict::Fatal : Verdict::Broken,
                sqlite3_errmsg(db));
}

// Opens the file and checks it whole before anything may write to it.
Attempt TryOpen(const std::filesystem::path& file, bool& existed) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  existed = std::filesystem::exists(status);
  if (existed && !std::filesystem::is_regular_file(status)) {
    return {Verdict::Broken, nullptr, "not a regular file"};
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const bool broken = existed && !IsEnvironmentFailure(rc);
    return Reject(db, broken ? Verdict::Broken : Verdict::Fatal, std::move(reason));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file has passed its check, closing must not fold a WAL into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite falls back to read-only for a write-protected file; such a save cannot be kept.
  if (sqlite3_db_readonly(db, "main") == 1) {
    return Reject(db, existed ? Verdict::Broken : Verdict::Fatal, "the file is read-only");
  }

  std::string answer;
  rc = QueryText(db, "PRAGMA quick_check", answer);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  if (answer != "ok") return Reject(db, Verdict::Broken, "failed its check: " + answer);

  rc = QueryText(db, "PRAGMA journal_mode = WAL", answer);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  if (answer != "wal") return Reject(db, Verdict::Fatal, "WAL mode is not available here");
  rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Verdict::Ok, db, {}};
}

}  // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::filesystem::path& file) {
  OpenResult result;
  std::string firstReason;
  for (int round = 0; round < 2; ++round) {
    bool existed = false;
    Attempt attempt = TryOpen(file, existed);
    std::unique_ptr<Statements> statements;
    if (attempt.verdict == Verdict::Ok) {
      statements = std::make_unique<Statements>();
      const int rc = statements->Prepare(attempt.db);
      // A table of another shape cannot be read as settings.
      if (rc != SQLITE_OK) {
        statements.reset();
        sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        attempt = RejectFor(attempt.db, rc);
      }
    }
    if (attempt.verdict == Verdict::Ok) {
      if (!existed) SyncFolder(file.parent_path());
      result.store.reset(new SqliteSettingsStore(attempt.db, std::move(statements)));
      return result;
    }
    if (attempt.verdict == Verdict::Fatal || round == 1) {
      result.notice.clear();
      result.error = "cannot open the save '" + file.string() + "': " + attempt.reason;
      if (!firstReason.empty()) result.error += " (after setting aside: " + firstReason + ")";
      return result;
    }
    std::string reason;
    if (!MoveAside(file, result.movedAside, reason)) {
      result.error =
          "the save '" + file.string() + "' is unusable (" + attempt.reason + ") and " + reason;
      return result;
    }
    firstReason = attempt.reason;
    Log::Error("save '" + file.string() + "' unusable (" + attempt.reason + "), kept as '" +
               result.movedAside.string() + "'");
    result.notice = "存档文件损坏或无法打开，已另存为“" + result.movedAside.filename().string() +
                    "”，游戏将从新的存档开始。";
  }
  return result;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenInFolder(
    const std::filesystem::path& folder) {
  OpenResult result;
  result.error = DataFolder::Prepare(folder);
  if (!result.error.empty()) return result;
  return Open(folder / kFileName);
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  return Row(db_, statements_->find, key).Found();
}

int SqliteSettingsStore::GetInt(std::string_view key, int fallback) const {
  const Row row(db_, statements_->find, key);
  if (!row.Holds(kIntKind)) return fallback;
  const sqlite3_int64 value = sqlite3_column_int64(row.Statement(), 1);
  if (value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float fallback) const {
  const Row row(db_, statements_->find, key);
  if (!row.Holds(kFloatKind)) return fallback;
  if (sqlite3_column_type(row.Statement(), 1) == SQLITE_NULL) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return static_cast<float>(sqlite3_column_double(row.Statement(), 1));
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Row row(db_, statements_->find, key);
  if (!row.Holds(kStringKind)) return std::string(fallback);
  const unsigned char* text = sqlite3_column_text(row.Statement(), 1);
  if (!text) return {};
  const int size = sqlite3_column_bytes(row.Statement(), 1);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* statement = statements_->upsert;
  BindText(statement, 1, key);
  sqlite3_bind_int(statement, 2, kIntKind);
  sqlite3_bind_int64(statement, 3, value);
  Write(db_, statement, key, "save setting");
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  sqlite3_stmt* statement = statements_->upsert;
  BindText(statement, 1, key);
  sqlite3_bind_int(statement, 2, kFloatKind);
  sqlite3_bind_double(statement, 3, value);
  Write(db_, statement, key, "save setting");
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* statement = statements_->upsert;
  BindText(statement, 1, key);
  sqlite3_bind_int(statement, 2, kStringKind);
  BindText(statement, 3, value);
  Write(db_, statement, key, "save setting");
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  BindText(statements_->remove, 1, key);
  Write(db_, statements_->remove, key, "delete setting");
}

void SqliteSettingsStore::DeleteAll() { Write(db_, statements_->clear, "*", "delete settings"); }

}  // namespace platform
