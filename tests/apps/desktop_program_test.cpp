// The desktop program from the outside: its command line, and the off-screen screenshot
// of the start scene without any display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "options.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs zorvik with no display; returns the exit code and its output.
int RunZorvik(const std::string& arguments, std::string& output) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZORVIK_BIN_DIR) +
                              "/zorvik " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  output.clear();
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels of a PNG inside a rectangle (top-left origin) that are nearly white: drawn text.
int WhitePixels(SDL_Surface* image, SDL_Rect area) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const auto* p = static_cast<const Uint8*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch + std::ptrdiff_t{x} * 4;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
    }
  }
  SDL_FreeSurface(rgba);
  return count;
}

TEST(DesktopProgramTest, ScreenshotAfterOneSecondShowsTheLoadingLabel) {
  testing_support::TempFolder folder;
  const fs::path shot = folder.Path() / "start.png";
  std::string output;
  ASSERT_EQ(RunZorvik("--screenshot " + shot.string() + " --after 1 --data-dir " +
                          (folder.Path() / "data").string(),
                      output),
            0)
      << output;
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 720);
  EXPECT_EQ(image->h, 1280);
  // The status label: 400 x 60 points, left-aligned, 300 points below the canvas centre.
  EXPECT_GT(WhitePixels(image, {160, 910, 400, 60}), 100);
  // Nothing bright between the title and the label.
  EXPECT_EQ(WhitePixels(image, {40, 620, 640, 200}), 0);
  SDL_FreeSurface(image);
}

TEST(DesktopProgramTest, BadCommandLinesAndUnwritableShotsFailWithOneMessage) {
  testing_support::TempFolder folder;
  const std::string data = " --data-dir " + (folder.Path() / "data").string();
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--fullscreen", "unknown flag --fullscreen"},
      {"--after 1" + data, "--after goes with --screenshot"},
      {"--screenshot x.png --after soon" + data, "--after needs seconds"},
      {"--screenshot", "missing value for --screenshot"},
      {"--screenshot " + (folder.Path() / "no" / "shot.png").string() + data, "cannot write"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(RunZorvik(c.arguments, output), 1) << c.arguments;
    EXPECT_NE(output.find("zorvik: " + c.message), std::string::npos) << output;
  }
  EXPECT_FALSE(fs::exists(folder.Path() / "no"));
  EXPECT_FALSE(fs::exists("x.png"));
}

TEST(DesktopOptionsTest, PassesHostFlagsAndReadsTheScreenshotMode) {
  const char* argv[] = {"zorvik",     "--data",  "/opt/z", "--data-dir", "/tmp/d",
                        "--settings", "s.json",  "--seed", "42",         "--screenshot",
                        "a.png",      "--after", "2.5",    "--ads",      "grant"};
  const auto parsed = frontend::ParseOptions(static_cast<int>(std::size(argv)), argv);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.host.designDataDir, "/opt/z");
  EXPECT_EQ(parsed.options.host.dataDir, "/tmp/d");
  EXPECT_EQ(parsed.options.host.settingsFile, "s.json");
  EXPECT_EQ(parsed.options.host.seed, 42u);
  EXPECT_EQ(parsed.options.host.ads, "grant");
  EXPECT_EQ(parsed.options.screenshot, "a.png");
  EXPECT_DOUBLE_EQ(parsed.options.after, 2.5);

  for (const char* after : {"-1", "nan", "inf", "1e9", "2s"}) {
    const char* bad[] = {"zorvik", "--screenshot", "a.png", "--after", after};
    EXPECT_NE(frontend::ParseOptions(5, bad).error, "") << after;
  }
  const char* seed[] = {"zorvik", "--seed", "-3"};
  EXPECT_NE(frontend::ParseOptions(3, seed).error, "");
  const char* help[] = {"zorvik", "--help", "--bogus"};
  EXPECT_TRUE(frontend::ParseOptions(3, help).help);
}

}  // namespace

TEST(DesktopOptionsTest, TheModeFlagChoosesWhatTheStartSceneOpens) {
  const char* argv[] = {"zorvik", "--mode", "shooting"};
  const auto parsed = frontend::ParseOptions(3, argv);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.host.mode, "shooting");
  const char* missing[] = {"zorvik", "--mode"};
  EXPECT_NE(frontend::ParseOptions(2, missing).error, "");
}
