// The settings store on disk: one SQLite database in WAL mode in the data folder. Every
// set is its own transaction and is synced to the disk before it returns.
#pragma once

#include <filesystem>
#include <memory>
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

  // Opens or creates the save file. A file that cannot be opened or fails its check is
  // never written to: it is renamed with a time stamp and a fresh file takes its place.
  static OpenResult Open(const std::filesystem::path& file);
  // Prepares the data folder and opens kFileName inside it.
  static OpenResult OpenInFolder(const std::filesystem::path& folder);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  struct Statements;
  SqliteSettingsStore(sqlite3* db, std::unique_ptr<Statements> statements);

  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace platform
