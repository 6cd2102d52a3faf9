// The data folder lookup. The build passes the install layout's path from the program's
// folder to the data (ZORVIK_DATA_FROM_BIN) and the source tree's data folder.
#include "platform/program_data.h"

#include <system_error>

namespace platform {
namespace {

// The folder of the running program, empty when the system does not say.
std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::vector<ProgramData::Place> ProgramData::Places(const std::filesystem::path& given) {
  if (!given.empty()) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(given, ec);
    return {{(ec ? given : folder).lexically_normal(), kGiven}};
  }
  std::vector<Place> places;
  if (const std::filesystem::path bin = ProgramFolder(); !bin.empty()) {
    places.push_back({(bin / ZORVIK_DATA_FROM_BIN).lexically_normal(), "beside the program"});
  }
  places.push_back({std::filesystem::path(ZORVIK_SOURCE_DATA_DIR), "the source tree"});
  return places;
}

std::filesystem::path ProgramData::Locate(const std::vector<Place>& places, std::string& error) {
  error.clear();
  std::string looked;
  bool given = false;
  for (const Place& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place.folder / kMarker, ec)) return place.folder;
    if (!looked.empty()) looked += ", ";
    looked += place.folder.string() + " (" + place.why + ")";
    given = given || place.why == kGiven;
  }
  error = std::string("cannot find the game data: no ") + kMarker + " in " + looked;
  if (!given) error += "; name its folder with --data DIR";
  return {};
}

}  // namespace platform
