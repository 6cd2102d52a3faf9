// The screenshot folder: the desktop's configured pictures folder, ~/Pictures, or the
// working folder, made when missing.
#include "pictures_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(PicturesFolderTest, FollowsUserDirsThenFallsBackToHomePictures) {
  testing_support::TempFolder folder;
  const fs::path home = folder.Path() / "home";
  const fs::path config = folder.Path() / "config";
  fs::create_directories(config);
  const auto write = [&](const std::string& line) {
    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                             << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                             << line << '\n';
  };
  struct Case {
    std::string line;
    fs::path expected;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
      {"XDG_PICTURES_DIR=\"" + (folder.Path() / "shots").string() + "\"", folder.Path() / "shots"},
      // Home itself, a relative folder or no line at all: the usual ~/Pictures.
      {"XDG_PICTURES_DIR=\"$HOME/\"", home / "Pictures"},
      {"XDG_PICTURES_DIR=\"Pictures\"", home / "Pictures"},
      {"", home / "Pictures"},
  };
  for (const auto& c : cases) {
    write(c.line);
    const fs::path got = frontend::PicturesFolder(home.string(), config.string());
    EXPECT_EQ(got, c.expected) << c.line;
    EXPECT_TRUE(fs::is_directory(got)) << c.line;
  }
  // Without a configuration folder, ~/.config is read.
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(frontend::PicturesFolder(home.string(), ""), home / "Fotos");
  // With no home either, the working folder.
  EXPECT_EQ(frontend::PicturesFolder("", ""), fs::current_path());
}

}  // namespace
