// The data folder lookup: the order of the places, the first one holding the data, and an
// error that names every place looked at.
#include "platform/program_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ProgramData;

// Checks the data folder lookup in its two steps. Places turns the user's choice into an ordered
// list of candidate folders, each with the reason it is tried, and Locate walks that list and
// returns the first folder that holds a settings.json file. An empty choice gives two default
// places, while a given folder replaces both. When nothing matches, Locate returns an empty path
// and puts its explanation into the string passed by reference, so the tests look at both.
TEST(ProgramDataTest, LooksBesideTheProgramThenInTheSourceTree) {
  const std::vector<ProgramData::Place> places = ProgramData::Places({});
  ASSERT_EQ(places.size(), 2u);
  // The test programs run from the build's bin folder, as the game's programs do.
  EXPECT_EQ(places[0].folder,
            (fs::path(ZORVIK_BIN_DIR) / ".." / "share" / "zorvik").lexically_normal());
  EXPECT_EQ(places[0].why, "beside the program");
  EXPECT_EQ(places[1].folder, fs::path(ZORVIK_SOURCE_DATA_DIR));
  EXPECT_EQ(places[1].why, "the source tree");

  // This expects the second place, so the test also relies on the build having no settings.json in
  // share/zorvik beside its bin folder.
  std::string error;
  EXPECT_EQ(ProgramData::Locate(places, error), fs::path(ZORVIK_SOURCE_DATA_DIR)) << error;
}

TEST(ProgramDataTest, AGivenFolderIsTheOnlyPlaceAndIsMadeAbsolute) {
  const std::vector<ProgramData::Place> places = ProgramData::Places("some/../data");
  ASSERT_EQ(places.size(), 1u);
  // The path is made absolute and normalised as text: some/../data becomes data, although no
  // folder named some has to exist.
  EXPECT_EQ(places[0].folder, (fs::current_path() / "data").lexically_normal());
  EXPECT_EQ(places[0].why, ProgramData::kGiven);
}

TEST(ProgramDataTest, TheFirstPlaceWithSettingsWinsAndTheErrorNamesEveryPlace) {
  testing_support::TempFolder temp;
  const fs::path empty = temp.Path() / "empty";
  const fs::path first = temp.Path() / "first";
  const fs::path second = temp.Path() / "second";
  for (const fs::path& folder : {empty, first, second}) fs::create_directories(folder);
  std::ofstream(first / "settings.json") << "{}";
  std::ofstream(second / "settings.json") << "{}";
  // A folder named settings.json is not the data.
  fs::create_directories(empty / "settings.json");

  std::string error;
  // The list order decides, not the folder names: the first entry fails the lookup, and the next
  // one wins before the third is considered.
  EXPECT_EQ(ProgramData::Locate({{empty, "a"}, {second, "b"}, {first, "c"}}, error), second);
  EXPECT_EQ(error, "");

  EXPECT_EQ(ProgramData::Locate(
                {{empty, "beside the program"}, {temp.Path() / "gone", "the source tree"}}, error),
            fs::path());
  EXPECT_EQ(error, "cannot find the game data: no settings.json in " + empty.string() +
                       " (beside the program), " + (temp.Path() / "gone").string() +
                       " (the source tree); name its folder with --data DIR");

  // With a given folder the message ends after the place, without the advice to use --data, since
  // the user has already done that.
  EXPECT_EQ(ProgramData::Locate(ProgramData::Places(empty), error), fs::path());
  EXPECT_EQ(error, "cannot find the game data: no settings.json in " + empty.string() +
                       " (given with --data)");
}

}  // namespace
