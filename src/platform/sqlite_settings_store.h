// The settings store on disk: one SQLite database in WAL mode in the data folder, readable
// by its owner only. Every commit (a set outside a batch, or a whole batch) is one
// transaction, synced to the disk before it returns. During play a commit does not wait for
// another process that holds the write lock (the changes stay held and go with the next
// write); the last try before closing waits a few seconds, and what it cannot write either
// waits in a journal beside the save for the next start.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
 public:
  // The name of the save file inside the data folder.
  static constexpr const char* kFileName = "save.db";

  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // null exactly when `error` is set
    // For the player, when the old save could not be used: it was moved aside to
    // `movedAside` and a fresh save was started. Empty otherwise.
    std::string notice;
    std::filesystem::path movedAside;
    // Why no store could be opened (one line); the program cannot save and should stop.
    std::string error;
  };

  // How long a commit waits by default for the write lock of another process.
  static constexpr int kBusyTimeoutMs = 3000;

  // How a commit reaches the disk. Full: synced before the commit returns (see the top of
  // sqlite_settings_store.cpp), for every save a player keeps. Unsynced: left to the kernel,
  // which still survives the process being killed but not a power loss: for test data (the
  // simulator's saves), whose syncs were most of a fast-forwarded run's time. What is
  // stored is the same.
  enum class Sync { Full, Unsynced };

  // Opens or creates the save file. A file that cannot be opened or fails its check is
  // never written to: it is renamed with a time stamp and a fresh file takes its place. A
  // file that passes its check but may not be written opens read-only: it is read, never
  // written nor moved aside, and `notice` tells the player that progress is not saved.
  static OpenResult Open(const std::filesystem::path& file, int busyTimeoutMs = kBusyTimeoutMs,
                         Sync sync = Sync::Full);
  // Prepares the data folder and opens kFileName inside it.
  static OpenResult OpenInFolder(const std::filesystem::path& folder, Sync sync = Sync::Full);

  ~SqliteSettingsStore() override;
  bool IsReadOnly() const override { return readOnly_; }
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

 protected:
  std::optional<Value> Read(std::string_view key) const override;
  std::string Commit(const Changes& changes, bool waitForMedium) override;

 private:
  struct Statements;
  // One transaction of every change; `full` says whether the disk was full.
  std::string CommitOnce(const Changes& changes, bool& full);
  SqliteSettingsStore(sqlite3* db, std::unique_ptr<Statements> statements, int busyTimeoutMs,
                      bool readOnly, std::filesystem::path file);

  // The changes the file could not take before the game closed (another process held its
  // lock, the disk was full) wait in a small journal beside it, written atomically, and are
  // applied at the next start (sqlite_settings_journal.cpp).
  std::filesystem::path JournalPath() const;
  void WriteJournal() const;
  void ApplyJournal();
  void RemoveJournal() const;

  sqlite3* db_;
  int busyTimeoutMs_;
  bool readOnly_;
  std::filesystem::path file_;
  // Changes of the journal are held unsaved: the journal stays until they are written.
  bool journalHeld_ = false;
  std::unique_ptr<Statements> statements_;
};

}  // namespace platform
