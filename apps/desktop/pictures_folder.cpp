// Reads the one line of user-dirs.dirs that names the pictures folder.
#include "pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace frontend {
namespace {

// XDG_PICTURES_DIR="$HOME/Bilder" -> /home/me/Bilder; empty when the line is absent or
// names no absolute folder.
std::string ConfiguredFolder(const std::filesystem::path& dirs, const std::string& home) {
  std::ifstream in(dirs);
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kKey)) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with("$HOME")) {
      if (home.empty()) return {};
      value = home + value.substr(5);
    }
    // The desktop's own rule: a folder equal to home means no pictures folder.
    if (!value.starts_with('/') || value == home || value == home + "/") return {};
    return value;
  }
  return {};
}

}  // namespace

std::filesystem::path PicturesFolder(const std::string& home, const std::string& configHome) {
  std::filesystem::path config = configHome;
  if (config.empty() && !home.empty()) config = std::filesystem::path(home) / ".config";
  std::filesystem::path folder;
  if (!config.empty()) folder = ConfiguredFolder(config / "user-dirs.dirs", home);
  if (folder.empty() && !home.empty()) folder = std::filesystem::path(home) / "Pictures";
  std::error_code error;
  if (folder.empty() || (!std::filesystem::is_directory(folder, error) &&
                         !std::filesystem::create_directories(folder, error))) {
    return std::filesystem::current_path(error);
  }
  return folder;
}

std::filesystem::path UserPicturesFolder() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  return PicturesFolder(home ? home : "", config ? config : "");
}

}  // namespace frontend
