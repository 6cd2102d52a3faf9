// Makes SQLite find every main database file write-protected, as it finds a file without
// write permission (which a test running as root cannot make): while one lives it is the
// default VFS, and it opens main databases read-only whatever the caller asks for.
#pragma once

#include <sqlite3.h>

#include <stdexcept>

namespace testing_support {

class SqliteReadOnlyFiles {
 public:
  SqliteReadOnlyFiles() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no SQLite VFS");
    vfs_ = *real_;
    vfs_.zName = "zorvik-read-only";
    vfs_.pNext = nullptr;
    vfs_.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
      if (flags & SQLITE_OPEN_MAIN_DB) {
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
      }
      return real_->xOpen(real_, name, file, flags, out);
    };
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("vfs_register");
  }
  SqliteReadOnlyFiles(const SqliteReadOnlyFiles&) = delete;
  SqliteReadOnlyFiles& operator=(const SqliteReadOnlyFiles&) = delete;
  ~SqliteReadOnlyFiles() { sqlite3_vfs_unregister(&vfs_); }

 private:
  static inline sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace testing_support
