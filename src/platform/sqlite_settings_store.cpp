// SQLite backend of the settings store, with the check and set-aside of a broken save.
//
// Durability: WAL mode with synchronous=FULL, so every commit syncs the WAL before the
// commit returns. NORMAL would already survive the process being killed (the WAL frames sit
// in the kernel's page cache), but could lose the last commits on power loss or an OS crash,
// which on a phone or a laptop running on battery is an ordinary event. One sync per commit
// is cheap at the game's rate of saves (the keys of one player action at a time). A store
// opened Sync::Unsynced (the simulator's test saves) uses synchronous=OFF instead.
#include "platform/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <ctime>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/durable_file.h"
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
// Immediate: the write lock is taken at the start, so a busy medium refuses the whole
// transaction before any of it is written.
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kRollbackSql = "ROLLBACK";

enum class Verdict { Ok, Broken, Fatal };

constexpr mode_t kSaveFileMode = 0600;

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

// 32 hex digits that no other save shares.
std::string NewSaveId() {
  std::random_device source;
  std::string id;
  constexpr const char* kHex = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t word = source();
    for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(word >> shift) & 0xf];
  }
  return id;
}

// Companion files SQLite finds by name next to the database: they travel with it.
// The journal of unsaved changes belongs to that file too: applied to a fresh save it would
// leave half a player.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-journal", ".unsaved.json"};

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
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  Statements() = default;
  Statements(const Statements&) = delete;
  Statements& operator=(const Statements&) = delete;
  ~Statements() {
    for (sqlite3_stmt* statement : {find, upsert, remove, clear, begin, commit, rollback}) {
      sqlite3_finalize(statement);
    }
  }

  int Prepare(sqlite3* db) {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&find, kFindSql},   {&upsert, kUpsertSql}, {&remove, kDeleteSql},    {&clear, kClearSql},
        {&begin, kBeginSql}, {&commit, kCommitSql}, {&rollback, kRollbackSql}};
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

// Runs a bound statement that answers no row; SQLITE_DONE or the error code.
int Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

struct Attempt {
  Verdict verdict = Verdict::Ok;
  sqlite3* db = nullptr;
  std::string reason;
  // The file can be read but not written: the game plays from it and saves nothing.
  bool readOnly = false;
};

Attempt Reject(sqlite3* db, Verdict verdict, std::string reason) {
  sqlite3_close_v2(db);
  return {verdict, nullptr, std::move(reason)};
}

Attempt RejectFor(sqlite3* db, int rc) {
  return Reject(db, IsEnvironmentFailure(rc) ? Verdict::Fatal : Verdict::Broken,
                sqlite3_errmsg(db));
}

// The key under which every save keeps an id of its own, so that a WAL beside it can be told
// to belong to it.
constexpr const char* kSaveIdKey = "SaveId";

// The save id the file holds; with `withoutWal` read from the file alone, as if no WAL lay
// beside it. Empty when there is none; `corrupt` tells a file that does not read as a
// database of settings.
std::string SaveIdOf(const std::filesystem::path& file, bool withoutWal, bool& corrupt) {
  corrupt = false;
  std::string uri = "file:" + file.string();
  if (withoutWal) uri += "?immutable=1";
  sqlite3* db = nullptr;
  std::string id;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr);
    if (rc == SQLITE_OK) {
      BindText(query, 1, kSaveIdKey);
      rc = sqlite3_step(query);
      if (rc == SQLITE_ROW && sqlite3_column_text(query, 0)) {
        id = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      }
    }
    const int code = rc & 0xff;
    corrupt = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ||
              (code == SQLITE_ERROR && !query);  // no settings table
    sqlite3_finalize(query);
  }
  sqlite3_close_v2(db);
  return id;
}

// A WAL beside the save is replayed into it when the save opens. One that a kill left belongs
// to the save; one of another database would replace the player's progress with its own, so
// it is set aside (kept, never replayed) before the save opens.
void SetAsideForeignWal(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  if (!std::filesystem::is_regular_file(wal, ec) || std::filesystem::file_size(wal, ec) == 0) {
    return;
  }
  bool corrupt = false;
  const std::string own = SaveIdOf(file, true, corrupt);
  if (own.empty()) return;  // a save from before ids, or one never folded: nothing to tell
  const std::string replayed = SaveIdOf(file, false, corrupt);
  if (replayed == own || (replayed.empty() && !corrupt)) return;
  const std::filesystem::path aside =
      WithSuffix(file.parent_path() / (file.stem().string() + "-foreign-" +
                                       TimeStamp(Clock::UtcNow()) + file.extension().string()),
                 "-wal");
  std::filesystem::rename(wal, aside, ec);
  if (ec) {
    Log::Error("save '" + file.string() +
               "': the WAL beside it belongs to another database "
               "and cannot be set aside: " +
               ec.message());
    return;
  }
  std::filesystem::remove(WithSuffix(file, "-shm"), ec);
  SyncFolder(file.parent_path());
  Log::Error("save '" + file.string() + "': the WAL beside it belongs to another database; " +
             "kept as '" + aside.string() + "', not replayed");
}

// Opens the file and checks it whole before anything may write to it.
Attempt TryOpen(const std::filesystem::path& file, int busyTimeoutMs, SqliteSettingsStore::Sync sync,
                bool& existed) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  existed = std::filesystem::exists(status);
  if (existed && !std::filesystem::is_regular_file(status)) {
    return {Verdict::Broken, nullptr, "not a regular file"};
  }
  if (existed) SetAsideForeignWal(file);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const bool broken = existed && !IsEnvironmentFailure(rc);
    return Reject(db, broken ? Verdict::Broken : Verdict::Fatal, std::move(reason));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // Until the file has passed its check, closing must not fold a WAL into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite falls back to read-only for a write-protected file. A save that reads well is the
  // player's progress: it is played from, never moved aside, and nothing is written to it.
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (readOnly && !existed) return Reject(db, Verdict::Fatal, "the file is read-only");

  std::string answer;
  rc = QueryText(db, "PRAGMA quick_check", answer);
  if (rc != SQLITE_OK)
    return readOnly ? Reject(db, Verdict::Fatal, sqlite3_errmsg(db)) : RejectFor(db, rc);
  if (answer != "ok") return Reject(db, Verdict::Broken, "failed its check: " + answer);
  if (readOnly) return {Verdict::Ok, db, {}, true};

  rc = QueryText(db, "PRAGMA journal_mode = WAL", answer);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  if (answer != "wal") return Reject(db, Verdict::Fatal, "WAL mode is not available here");
  const bool full = sync == SqliteSettingsStore::Sync::Full;
  rc = sqlite3_exec(db, full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF", nullptr,
                    nullptr, nullptr);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return RejectFor(db, rc);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Verdict::Ok, db, {}};
}

}  // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::filesystem::path& file,
                                                          int busyTimeoutMs, Sync sync) {
  OpenResult result;
  std::string firstReason;
  for (int round = 0; round < 2; ++round) {
    bool existed = false;
    Attempt attempt = TryOpen(file, busyTimeoutMs, sync, existed);
    std::unique_ptr<Statements> statements;
    if (attempt.verdict == Verdict::Ok) {
      statements = std::make_unique<Statements>();
      const int rc = statements->Prepare(attempt.db);
      // A table of another shape cannot be read as settings.
      if (rc != SQLITE_OK) {
        statements.reset();
        sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A file the game may not write is never moved aside either.
        attempt = attempt.readOnly ? Reject(attempt.db, Verdict::Fatal, sqlite3_errmsg(attempt.db))
                                   : RejectFor(attempt.db, rc);
      }
    }
    if (attempt.verdict == Verdict::Ok) {
      // The save holds the open id of a pending cash-out: for its owner only, like the secret
      // store. SQLite gives its -wal and -shm files the mode of the database.
      if (!attempt.readOnly && chmod(file.c_str(), kSaveFileMode) != 0) {
        Log::Error("save '" + file.string() + "': cannot restrict its permissions");
      }
      if (!existed) SyncFolder(file.parent_path());
      result.store.reset(new SqliteSettingsStore(attempt.db, std::move(statements), busyTimeoutMs,
                                                 attempt.readOnly, file));
      if (!attempt.readOnly) {
        result.store->ApplyJournal();
        if (!result.store->HasKey(kSaveIdKey)) result.store->SetString(kSaveIdKey, NewSaveId());
      }
      if (attempt.readOnly) {
        Log::Error("save '" + file.string() + "' is read-only: playing from it, saving nothing");
        result.notice = "存档文件为只读，本次游戏的进度无法保存。";
      }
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
    const std::filesystem::path& folder, Sync sync) {
  OpenResult result;
  result.error = DataFolder::Prepare(folder);
  if (!result.error.empty()) return result;
  return Open(folder / kFileName, kBusyTimeoutMs, sync);
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::unique_ptr<Statements> statements,
                                         int busyTimeoutMs, bool readOnly,
                                         std::filesystem::path file)
    : db_(db),
      busyTimeoutMs_(busyTimeoutMs),
      readOnly_(readOnly),
      file_(std::move(file)),
      statements_(std::move(statements)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  FlushBeforeClose();
  if (HasUnsavedChanges() && !readOnly_) WriteJournal();
  statements_.reset();
  sqlite3_close_v2(db_);
}

std::optional<SettingsStore::Value> SqliteSettingsStore::Read(std::string_view key) const {
  const Row row(db_, statements_->find, key);
  if (!row.Found()) return std::nullopt;
  sqlite3_stmt* statement = row.Statement();
  if (row.Holds(kIntKind)) {
    const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
    // Another program may have stored a wider number: no int getter can answer it.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return Value(static_cast<int>(value));
  }
  if (row.Holds(kFloatKind)) {
    if (sqlite3_column_type(statement, 1) == SQLITE_NULL) {
      return Value(std::numeric_limits<float>::quiet_NaN());
    }
    return Value(static_cast<float>(sqlite3_column_double(statement, 1)));
  }
  if (row.Holds(kStringKind)) {
    const unsigned char* text = sqlite3_column_text(statement, 1);
    if (!text) return Value(std::string());
    const int size = sqlite3_column_bytes(statement, 1);
    return Value(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
  }
  return std::nullopt;
}

std::string SqliteSettingsStore::Commit(const Changes& changes, bool waitForMedium) {
  if (readOnly_) return "the save file is read-only";
  // Only the last try before closing waits for a busy file: during play the game goes on at
  // once and the next commit tries again.
  sqlite3_busy_timeout(db_, waitForMedium ? busyTimeoutMs_ : 0);
  bool full = false;
  std::string failure = CommitOnce(changes, full);
  if (failure.empty()) {
    if (std::exchange(journalHeld_, false)) RemoveJournal();
    return failure;
  }
  if (!full) return failure;
  // A full disk. The WAL only grows until a checkpoint folds it into the database, and none
  // runs after a failed commit: fold it now and truncate it, so that the retry (and every
  // later commit) can use its space again.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) return failure + "; checkpoint: " + sqlite3_errmsg(db_);
  failure = CommitOnce(changes, full);
  if (failure.empty() && std::exchange(journalHeld_, false)) RemoveJournal();
  return failure;
}

std::string SqliteSettingsStore::CommitOnce(const Changes& changes, bool& full) {
  full = false;
  if (Run(statements_->begin) != SQLITE_DONE) {
    full = (sqlite3_errcode(db_) & 0xff) == SQLITE_FULL;
    return std::string("cannot start a transaction: ") + sqlite3_errmsg(db_);
  }
  std::string failure;
  const auto fail = [&](std::string_view action, std::string_view key) {
    full = full || (sqlite3_errcode(db_) & 0xff) == SQLITE_FULL;
    failure =
        "cannot " + std::string(action) + " '" + std::string(key) + "': " + sqlite3_errmsg(db_);
  };
  if (changes.clearAll && Run(statements_->clear) != SQLITE_DONE) fail("delete", "*");
  for (const Change& change : changes.List()) {
    if (!failure.empty()) break;
    const std::string& key = change.key;
    const std::optional<Value>& value = change.value;
    sqlite3_stmt* statement = value ? statements_->upsert : statements_->remove;
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
      failure = "settings key too long";
      break;
    }
    BindText(statement, 1, key);
    if (value) {
      if (const int* number = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 2, kIntKind);
        sqlite3_bind_int64(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(&*value)) {
        sqlite3_bind_int(statement, 2, kFloatKind);
        sqlite3_bind_double(statement, 3, *real);
      } else {
        const std::string& text = std::get<std::string>(*value);
        if (text.size() > static_cast<std::size_t>(INT_MAX)) {
          sqlite3_reset(statement);
          sqlite3_clear_bindings(statement);
          failure = "settings text too long for '" + key + "'";
          break;
        }
        sqlite3_bind_int(statement, 2, kStringKind);
        BindText(statement, 3, text);
      }
    }
    if (Run(statement) != SQLITE_DONE) fail(value ? "save setting" : "delete setting", key);
  }
  if (failure.empty() && Run(statements_->commit) == SQLITE_DONE) return {};
  if (failure.empty()) {
    full = (sqlite3_errcode(db_) & 0xff) == SQLITE_FULL;
    failure = std::string("cannot commit: ") + sqlite3_errmsg(db_);
  }
  // Nothing of the transaction stays; a failed COMMIT may already have ended it.
  if (!sqlite3_get_autocommit(db_)) Run(statements_->rollback);
  return failure;
}

}  // namespace platform
