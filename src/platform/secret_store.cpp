// Secret stores: the process slot, the in-memory twin and the owner-only files.
#include "platform/secret_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/durable_file.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

// Names become file names, so nothing in them may reach outside the folder.
void CheckName(std::string_view name) {
  // The empty test comes first because front() needs a character. Refusing a leading dot rules out
  // "." and "..", and the loop below refuses '/', so folder / name is always a direct child:
  // "login-token.1" passes, "../x" does not.
  bool valid = !name.empty() && name.size() <= kMaxNameLength && name.front() != '.';
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    valid = valid && allowed;
  }
  if (!valid) throw std::invalid_argument("invalid secret name");
}

std::unique_ptr<SecretStore>& Slot() {
  static std::unique_ptr<SecretStore> store = std::make_unique<MemorySecretStore>();
  return store;
}

std::string Errno() { return std::strerror(errno); }

}  // namespace

SecretStore& SecretStore::Current() { return *Slot(); }

void SecretStore::Install(std::unique_ptr<SecretStore> store) {
  // The previous store is destroyed by this assignment, so a reference obtained from Current()
  // must not be kept across an Install.
  Slot() = store ? std::move(store) : std::make_unique<MemorySecretStore>();
}

std::optional<std::string> MemorySecretStore::Get(std::string_view name) const {
  CheckName(name);
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySecretStore::Set(std::string_view name, std::string_view value) {
  CheckName(name);
  // Replaces the value of a name already present.
  values_.insert_or_assign(std::string(name), std::string(value));
}

void MemorySecretStore::Erase(std::string_view name) {
  CheckName(name);
  const auto it = values_.find(name);
  if (it != values_.end()) values_.erase(it);
}

FileSecretStore::FileSecretStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> FileSecretStore::Get(std::string_view name) const {
  CheckName(name);
  const std::filesystem::path file = folder_ / name;
  // O_NOFOLLOW makes the open fail when the file itself is a symbolic link, and O_CLOEXEC keeps
  // the descriptor out of programs started by exec.
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A missing file just means the secret was never set, so it is not logged. Other failures are
    // logged, yet the caller gets the same empty result.
    if (errno != ENOENT) Log::Error("cannot read secret file '" + file.string() + "': " + Errno());
    return std::nullopt;
  }
  struct stat info {};
  // Checks the open descriptor rather than the path, so the file examined is the very one read
  // below, even if the name is replaced in between.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    Log::Error("secret file '" + file.string() + "' is not a plain file of this user; ignored");
    close(fd);
    return std::nullopt;
  }
  // A copy or an archive tool may have widened the mode; narrow it again.
  if ((info.st_mode & 077) != 0 && fchmod(fd, kFileMode) != 0) {
    Log::Error("cannot restrict secret file '" + file.string() + "': " + Errno());
  }
  std::string value;
  char buffer[4096];
  // Reads until end of file, since one read may return only part: 5000 bytes take at least two
  // rounds of the 4096-byte buffer, then a read of 0. An interrupted read is repeated; another
  // error drops the part already gathered. An empty file yields an empty string, which differs
  // from no secret.
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Log::Error("cannot read secret file '" + file.string() + "': " + Errno());
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    value.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return value;
}

void FileSecretStore::Set(std::string_view name, std::string_view value) {
  CheckName(name);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    throw SecretStoreError("cannot create secret folder '" + folder_.string() +
                           "': " + ec.message());
  }
  // Set on every write, because create_directories leaves the mode of an existing folder as it was
  // and gives a new one the default permissions.
  chmod(folder_.c_str(), kFolderMode);
  const std::filesystem::path file = folder_ / name;
  // Written beside the target and renamed over it, so a kill leaves the old or the new value.
  if (const std::string failure = WriteFileAtomically(file, value, kFileMode); !failure.empty()) {
    throw SecretStoreError("cannot write secret '" + std::string(name) + "' to '" + file.string() +
                           "': " + failure);
  }
}

void FileSecretStore::Erase(std::string_view name) {
  CheckName(name);
  const std::filesystem::path file = folder_ / name;
  // Erasing a secret that has no file counts as success, as it does in the memory store; other
  // failures throw.
  if (unlink(file.c_str()) != 0 && errno != ENOENT) {
    throw SecretStoreError("cannot remove secret '" + std::string(name) + "' at '" + file.string() +
                           "': " + Errno());
  }
  SyncFolder(folder_);
}

}  // namespace platform
