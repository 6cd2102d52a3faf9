// Where the data the programs ship with is found (design tables, texts, default settings,
// the report server's development files): the folder named with --data, else the install
// layout beside the program (../share/zorvik from its bin folder), else the source tree
// the program was built from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ProgramData {
  // The file whose presence marks a folder as holding the data.
  static constexpr const char* kMarker = "settings.json";
  static constexpr const char* kGiven = "given with --data";

  // One place to look, and why it is looked at (kGiven, "beside the program", ...).
  struct Place {
    std::filesystem::path folder;
    std::string why;
  };

  // The places in the order they are tried; a `given` folder (made absolute) is the only
  // one, as the player chose it.
  static std::vector<Place> Places(const std::filesystem::path& given);

  // The first place that holds the data; empty, with `error` naming every place looked
  // at, when none does.
  static std::filesystem::path Locate(const std::vector<Place>& places, std::string& error);
};

}  // namespace platform
