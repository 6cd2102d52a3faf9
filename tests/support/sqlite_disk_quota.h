// A disk that fills up: while one lives it is SQLite's default VFS, and once armed the files
// it opens may grow by `allowance` bytes in all; a write beyond that fails with SQLITE_FULL,
// as on a full disk, and a file truncated shorter gives its bytes back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>

namespace testing_support {

// Registers a copy of the default VFS whose files wrap the real ones: Open places a File header
// before the real file's own memory and gives SQLite a method table that forwards each call.
// Writes and truncations also keep the running count that Arm starts and Refused reports on. That
// state is static because SQLite calls plain function pointers, so only one may live at a time.
// Create it before opening a database and close the connections before it goes.
class SqliteDiskQuota {
 public:
  SqliteDiskQuota() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no SQLite VFS");
    vfs_ = *real_;
    // SQLite allocates this many bytes per open file, so one block holds the File header and the
    // real file behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "zorvik-disk-quota";
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    armed_ = false;
    grown_ = 0;
    refused_ = 0;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("vfs_register");
  }
  // SQLite keeps the address of vfs_ while it is registered, so the object must stay where it is.
  SqliteDiskQuota(const SqliteDiskQuota&) = delete;
  SqliteDiskQuota& operator=(const SqliteDiskQuota&) = delete;
  ~SqliteDiskQuota() { sqlite3_vfs_unregister(&vfs_); }

  // From now on the files may grow by `allowance` bytes.
  void Arm(std::int64_t allowance) {
    allowance_ = allowance;
    // Growth before this call is not held against the allowance.
    grown_ = 0;
    armed_ = true;
  }
  // Writes refused for want of space so far.
  int Refused() const { return refused_; }

 private:
  struct File {
    // Must stay first: SQLite passes a pointer to this member, which Real casts back to File.
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static std::int64_t SizeOf(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    Real(file)->pMethods->xFileSize(Real(file), &size);
    return size;
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
    File* quota = reinterpret_cast<File*>(file);
    quota->real = reinterpret_cast<sqlite3_file*>(quota + 1);
    const int rc = real_->xOpen(real_, name, quota->real, flags, out);
    // SQLite closes a file whose pMethods is set even after a failed open, so the wrapper has
    // methods exactly when the real file does.
    if (quota->real->pMethods) {
      methods_ = *quota->real->pMethods;
      methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
      methods_.xRead = [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, size, offset);
      };
      methods_.xWrite = [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
        // Only bytes past the current end count: 4096 bytes at offset 4096 of a 4096-byte file
        // grow it by 4096, and rewriting its first page by nothing. With an allowance of 8192, two
        // such appends pass and a third is refused before anything is written.
        const std::int64_t growth = offset + size - SizeOf(f);
        if (armed_ && growth > 0) {
          if (grown_ + growth > allowance_) {
            ++refused_;
            return SQLITE_FULL;
          }
          grown_ += growth;
        }
        return Real(f)->pMethods->xWrite(Real(f), data, size, offset);
      };
      methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        const std::int64_t freed = SizeOf(f) - size;
        // Bytes from before arming are credited too, so grown_ can fall below zero and leave room
        // for more than the allowance.
        if (armed_ && freed > 0) grown_ -= freed;
        return Real(f)->pMethods->xTruncate(Real(f), size);
      };
      methods_.xSync = [](sqlite3_file* f, int syncFlags) {
        return Real(f)->pMethods->xSync(Real(f), syncFlags);
      };
      methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      };
      methods_.xLock = [](sqlite3_file* f, int lock) {
        return Real(f)->pMethods->xLock(Real(f), lock);
      };
      methods_.xUnlock = [](sqlite3_file* f, int lock) {
        return Real(f)->pMethods->xUnlock(Real(f), lock);
      };
      methods_.xCheckReservedLock = [](sqlite3_file* f, int* result) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), result);
      };
      methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      };
      methods_.xSectorSize = [](sqlite3_file* f) {
        return Real(f)->pMethods->xSectorSize(Real(f));
      };
      methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
      };
      methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** o) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, o);
      };
      methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, lockFlags);
      };
      methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
      };
      // No memory mapping: every write goes through xWrite, where the space is counted.
      methods_.xFetch = nullptr;
      methods_.xUnfetch = nullptr;
      // Version 2 keeps the shared-memory calls that WAL uses and ends before xFetch and xUnfetch,
      // which belong to version 3.
      methods_.iVersion = 2;
      quota->base.pMethods = &methods_;
    } else {
      quota->base.pMethods = nullptr;
    }
    return rc;
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_io_methods methods_{};
  static inline bool armed_ = false;
  static inline std::int64_t allowance_ = 0;
  static inline std::int64_t grown_ = 0;
  static inline int refused_ = 0;
  sqlite3_vfs vfs_{};
};

}  // namespace testing_support
