// Watches every write SQLite makes to the disk in this process: a VFS that passes each call
// to the system's VFS, counts the writes, syncs and truncations of every file, and can kill
// the process with SIGKILL just before the n-th of them, as a crash at that point would; it
// also counts the sleeps of SQLite's busy wait.
// While a probe lives it is the default VFS, so stores opened meanwhile go through it.
#pragma once

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace testing_support {

class SqliteWriteProbe {
 public:
  SqliteWriteProbe() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no SQLite VFS");
    vfs_ = *real_;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "zorvik-write-probe";
    vfs_.pNext = nullptr;
    vfs_.pAppData = nullptr;
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
      return real_->xDelete(real_, name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return real_->xAccess(real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
      return real_->xFullPathname(real_, name, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs*, const char* name) { return real_->xDlOpen(real_, name); };
    vfs_.xDlError = [](sqlite3_vfs*, int size, char* out) { real_->xDlError(real_, size, out); };
    vfs_.xDlSym = [](sqlite3_vfs*, void* handle, const char* name) {
      return real_->xDlSym(real_, handle, name);
    };
    vfs_.xDlClose = [](sqlite3_vfs*, void* handle) { real_->xDlClose(real_, handle); };
    vfs_.xRandomness = [](sqlite3_vfs*, int size, char* out) {
      return real_->xRandomness(real_, size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs*, int micros) {
      ++sleeps_;
      return real_->xSleep(real_, micros);
    };
    vfs_.xCurrentTime = [](sqlite3_vfs*, double* out) { return real_->xCurrentTime(real_, out); };
    vfs_.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
      return real_->xGetLastError(real_, size, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
      return real_->xCurrentTimeInt64(real_, out);
    };
    vfs_.xSetSystemCall = nullptr;
    vfs_.xGetSystemCall = nullptr;
    vfs_.xNextSystemCall = nullptr;
    vfs_.iVersion = 2;
    writes_ = 0;
    killAt_ = 0;
    sleeps_ = 0;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("vfs_register");
  }
  SqliteWriteProbe(const SqliteWriteProbe&) = delete;
  SqliteWriteProbe& operator=(const SqliteWriteProbe&) = delete;
  ~SqliteWriteProbe() { sqlite3_vfs_unregister(&vfs_); }

  // Times SQLite slept, as it does while it waits for a lock another process holds.
  std::uint64_t Sleeps() const { return sleeps_; }
  // Writes, syncs and truncations since the probe started or was last reset.
  std::uint64_t Writes() const { return writes_; }
  void ResetCount() { writes_ = 0; }
  // Kills the process just before the n-th write from now (counting from 1); 0 disarms.
  void KillAt(std::uint64_t n) {
    writes_ = 0;
    killAt_ = n;
  }

 private:
  // base has to stay the first member, because SQLite only knows the sqlite3_file at this address
  // and Real() casts it back to File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static void Count() {
    const std::uint64_t n = ++writes_;
    // SIGKILL cannot be caught, so no destructor or flush runs. With KillAt(3), writes 1 and 2
    // reach the system and the third is never passed on.
    if (killAt_ != 0 && n >= killAt_) raise(SIGKILL);
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
    File* probe = reinterpret_cast<File*>(file);
    // The real file object starts right after the header, in the extra space asked for through
    // szOsFile.
    probe->real = reinterpret_cast<sqlite3_file*>(probe + 1);
    const int rc = real_->xOpen(real_, name, probe->real, flags, out);
    // SQLite calls xClose only on a file whose pMethods is set, even after a failed open, so this
    // mirrors whether the real file needs closing.
    probe->base.pMethods = probe->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  // The entries are positional and must keep the order of sqlite3_io_methods. Shared-memory calls
  // are forwarded without being counted.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* out, int size, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), out, size, offset);
      },
      [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
        Count();
        return Real(f)->pMethods->xWrite(Real(f), data, size, offset);
      },
      [](sqlite3_file* f, sqlite3_int64 size) {
        Count();
        return Real(f)->pMethods->xTruncate(Real(f), size);
      },
      [](sqlite3_file* f, int flags) {
        Count();
        return Real(f)->pMethods->xSync(Real(f), flags);
      },
      [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
      },
      [](sqlite3_file* f, sqlite3_int64 offset, int size, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, size, out);
      },
      [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
      },
  };

  static inline sqlite3_vfs* real_ = nullptr;
  static inline std::atomic<std::uint64_t> writes_ = 0;
  static inline std::atomic<std::uint64_t> killAt_ = 0;
  static inline std::atomic<std::uint64_t> sleeps_ = 0;
  sqlite3_vfs vfs_{};
};

}  // namespace testing_support
