// Where the player's saves live: $XDG_DATA_HOME/zorvik, else ~/.local/share/zorvik, unless
// the command line names a folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct DataFolder {
  // The folder to use; `overrideFolder` (from --data-dir) wins when not empty. Relative
  // paths are made absolute. Empty, with the reason in `error`, when no home is known.
  static std::filesystem::path Resolve(std::string_view overrideFolder, std::string& error);

  // Creates the folder with its parents and checks that files can be created in it.
  // Returns an empty text on success, else one line that says what is wrong.
  static std::string Prepare(const std::filesystem::path& folder);
};

}  // namespace platform
