// Where window screenshots go: the user's pictures folder as the desktop names it
// (XDG_PICTURES_DIR of user-dirs.dirs under $XDG_CONFIG_HOME or ~/.config), else
// ~/Pictures, else the working folder.
#pragma once

#include <filesystem>
#include <string>

namespace frontend {

// The folder for `home` and `configHome` (each may be empty: unknown); made when missing.
std::filesystem::path PicturesFolder(const std::string& home, const std::string& configHome);

// The folder for the running user, from $HOME and $XDG_CONFIG_HOME.
std::filesystem::path UserPicturesFolder();

}  // namespace frontend
