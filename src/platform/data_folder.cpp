// Data folder lookup and the write probe.
#include "platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

// Chooses the save folder and checks that it is usable. Resolve tries the override, then
// XDG_DATA_HOME, then the home folder, and creates nothing; Prepare makes the chosen path and
// tests it with a real file. Both report these failures as text, so a caller looks at that before
// using the folder.
constexpr const char* kAppFolder = "zorvik";

std::string HomeFolder() {
  // A HOME that is set but empty counts as unset and leads to the user database.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view overrideFolder, std::string& error) {
  error.clear();
  std::error_code ec;
  if (!overrideFolder.empty()) {
    std::filesystem::path folder = std::filesystem::absolute(overrideFolder, ec);
    if (ec) {
      error =
          "cannot resolve the data folder '" + std::string(overrideFolder) + "': " + ec.message();
      return {};
    }
    // Works on the text alone: "/a/b/../c" becomes "/a/c" without following links.
    return folder.lexically_normal();
  }
  // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  const std::string home = HomeFolder();
  if (home.empty()) {
    error = "no data folder: neither XDG_DATA_HOME nor a home folder is known; use --data-dir";
    return {};
  }
  return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
}

std::string DataFolder::Prepare(const std::filesystem::path& folder) {
  std::error_code ec;
  // A folder that already exists is no error here, so repeated calls are fine.
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create the data folder '" + folder.string() + "': " + ec.message();
  if (!std::filesystem::is_directory(folder, ec)) {
    return "the data folder '" + folder.string() + "' is not a folder";
  }
  // Permission bits do not tell the whole story (read-only mounts, root), so try it.
  std::string probe = (folder / ".write-probe-XXXXXX").string();
  // mkstemp replaces the X's in place with a unique name, so no existing file is touched and
  // unlink below gets the real name.
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    return "cannot write in the data folder '" + folder.string() + "': " + std::strerror(errno);
  }
  close(fd);
  unlink(probe.c_str());
  return {};
}

}  // namespace platform
