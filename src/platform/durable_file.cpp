// Atomic file writes: a synced temporary file renamed over the target.
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Replaces a file in one step, so that a reader finds either the old text or the new.
// WriteFileAtomically fills and syncs a temporary file through WriteAll, renames it over the
// target, then has SyncFolder flush the folder entry. A failure up to the rename leaves the target
// as it was.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                                mode_t mode) {
  // It sits in the target's folder because rename cannot cross file systems.
  std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX"));
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // mkostemp creates the file with owner-only access, hence fchmod. The sync must precede the
  // rename, or a crash could leave the final name on incomplete data.
  const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  // Saved now because close may change errno.
  const std::string writeError = written ? std::string() : std::strerror(errno);
  close(fd);
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
    const std::string reason = written ? std::strerror(errno) : writeError;
    unlink(temporary.c_str());
    return reason;
  }
  SyncFolder(file.parent_path());
  return {};
}

// Best effort: errors are dropped, as the rename has already happened.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace platform
