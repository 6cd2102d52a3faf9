// The desktop program from the outside: its command line, and the off-screen screenshot
// of the start scene without any display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "art.h"
#include "gallery.h"
#include "options.h"
#include "renderer.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs zorvik with no display; returns the exit code and its output.
int RunZorvik(const std::string& arguments, std::string& output) {
  // Unsetting both display variables keeps the run off any desktop, and joining the error stream
  // to the output lets tests look for messages in one string. The line goes through a shell, so
  // arguments are split at spaces.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZORVIK_BIN_DIR) +
                              "/zorvik " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  output.clear();
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code. A run ended by a signal gives -1, like a failed
  // popen, which matches neither the 0 nor the 1 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels of a PNG inside a rectangle (top-left origin) that are nearly white: drawn text.
int WhitePixels(SDL_Surface* image, SDL_Rect area) {
  // Conversion fixes the byte order as red, green, blue, alpha whatever format the PNG was loaded
  // in, so the loop can index bytes directly.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      // Rows are `pitch` bytes apart, which may be more than width times four. The area has to lie
      // inside the image, as nothing here clips it.
      const auto* p = static_cast<const Uint8*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch + std::ptrdiff_t{x} * 4;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
    }
  }
  SDL_FreeSurface(rgba);
  return count;
}

// Pixels of a PNG inside a rectangle that differ from `colour`.
int OtherThan(SDL_Surface* image, SDL_Rect area, platform::Color colour) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  // The wanted channel is a share of one, scaled to 0..255 and rounded: 0.5 becomes 128, so 125 to
  // 131 count as equal.
  const auto near = [](Uint8 got, float want) {
    return std::abs(static_cast<int>(got) - static_cast<int>(want * 255.0f + 0.5f)) <= 3;
  };
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const auto* p = static_cast<const Uint8*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch + std::ptrdiff_t{x} * 4;
      // One channel out of tolerance is enough to count the pixel; alpha is ignored.
      if (!near(p[0], colour.r) || !near(p[1], colour.g) || !near(p[2], colour.b)) ++count;
    }
  }
  SDL_FreeSurface(rgba);
  return count;
}

TEST(DesktopProgramTest, ScreenshotAfterOneSecondShowsTheLoadingLabel) {
  testing_support::TempFolder folder;
  const fs::path shot = folder.Path() / "start.png";
  std::string output;
  // The data directory lies in the test's own folder, so saves from other runs cannot change the
  // picture.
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

// A script sets the game up before the shot; a line it cannot run stops with its number.
TEST(DesktopProgramTest, ScreenshotAfterAScriptAndTheGallery) {
  testing_support::TempFolder folder;
  const fs::path script = folder.Path() / "board.sim";
  // The stream is a temporary that closes at the end of this statement, so the whole script is on
  // disk before the program starts.
  std::ofstream(script) << "set-pref TutorialId-1 int 1\nset-pref ItemStatic-0-0 int 30\n"
                           "restart\nwait 7\ndump\n";
  const fs::path shot = folder.Path() / "board.png";
  std::string output;
  ASSERT_EQ(RunZorvik("--screenshot " + shot.string() + " --script " + script.string() +
                          " --data-dir " + (folder.Path() / "data").string(),
                      output),
            0)
      << output;
  // The script's dump is printed; the shot shows the game scene, not the start scene.
  EXPECT_NE(output.find("{\""), std::string::npos) << output;
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  // The battle field covers the upper half, where the start scene shows its background.
  EXPECT_GT(OtherThan(image, {0, 300, 720, 300}, frontend::Renderer::kBackground), 720 * 300 / 2)
      << "no battle field in the shot";
  SDL_FreeSurface(image);

  // Opening the same path again replaces the first script. The unknown button is on the second
  // line, hence the ":2:" expected in the message.
  std::ofstream(script) << "wait 1\npress NoSuchButton\n";
  // A second data directory keeps the first run's saved state out of this one.
  EXPECT_EQ(RunZorvik("--screenshot " + shot.string() + " --script " + script.string() +
                          " --data-dir " + (folder.Path() / "data2").string(),
                      output),
            1);
  EXPECT_NE(output.find("zorvik: " + script.string() + ":2: "), std::string::npos) << output;

  const fs::path sheet = folder.Path() / "gallery.png";
  ASSERT_EQ(RunZorvik("--gallery " + sheet.string(), output), 0) << output;
  // The expected count is summed from the catalogue, so adding a sprite needs no change here.
  std::size_t sprites = 0;
  for (const auto& family : frontend::SpriteCatalogue()) sprites += family.ids.size();
  EXPECT_NE(output.find("drew " + std::to_string(sprites) + " sprites"), std::string::npos)
      << output;
  SDL_Surface* contact = IMG_Load(sheet.c_str());
  ASSERT_NE(contact, nullptr) << IMG_GetError();
  EXPECT_EQ(contact->w, frontend::GallerySize().x);
  EXPECT_EQ(contact->h, frontend::GallerySize().y);
  SDL_FreeSurface(contact);
}

TEST(DesktopProgramTest, BadCommandLinesAndUnwritableShotsFailWithOneMessage) {
  testing_support::TempFolder folder;
  const std::string data = " --data-dir " + (folder.Path() / "data").string();
  struct Case {
    std::string arguments;
    std::string message;
  };
  // Most of these are refused for the command line itself. The last is well formed and fails on
  // writing, because the folder "no" does not exist.
  const Case cases[] = {
      {"--fullscreen", "unknown flag --fullscreen"},
      {"--after 1" + data, "--after goes with --screenshot"},
      {"--screenshot x.png --after soon" + data, "--after needs seconds"},
      {"--screenshot", "missing value for --screenshot"},
      {"--gallery g.png --screenshot x.png", "--gallery and --screenshot are separate runs"},
      {"--screenshot " + (folder.Path() / "no" / "shot.png").string() + data, "cannot write"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(RunZorvik(c.arguments, output), 1) << c.arguments;
    EXPECT_NE(output.find("zorvik: " + c.message), std::string::npos) << output;
  }
  // The failed write must not have created the missing folder.
  EXPECT_FALSE(fs::exists(folder.Path() / "no"));
  // The child process shares this working directory, so a shot taken despite the bad flags would
  // appear here.
  EXPECT_FALSE(fs::exists("x.png"));
}

TEST(DesktopOptionsTest, PassesHostFlagsAndReadsTheScreenshotMode) {
  const char* argv[] = {"zorvik",     "--data",  "/opt/z", "--data-dir", "/tmp/d",
                        "--settings", "s.json",  "--seed", "42",         "--screenshot",
                        "a.png",      "--after", "2.5",    "--ads",      "grant"};
  // The parser gets the program name as its first element, as main would pass it.
  const auto parsed = frontend::ParseOptions(static_cast<int>(std::size(argv)), argv);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.host.designDataDir, "/opt/z");
  EXPECT_EQ(parsed.options.host.dataDir, "/tmp/d");
  EXPECT_EQ(parsed.options.host.settingsFile, "s.json");
  EXPECT_EQ(parsed.options.host.seed, 42u);
  EXPECT_EQ(parsed.options.host.ads, "grant");
  EXPECT_EQ(parsed.options.screenshot, "a.png");
  EXPECT_DOUBLE_EQ(parsed.options.after, 2.5);

  // These cover a negative number, two words that C number parsing accepts as non-finite values, a
  // finite but excessive delay, and a number with trailing text.
  for (const char* after : {"-1", "nan", "inf", "1e9", "2s"}) {
    const char* bad[] = {"zorvik", "--screenshot", "a.png", "--after", after};
    EXPECT_NE(frontend::ParseOptions(5, bad).error, "") << after;
  }
  // A negative seed has to be an error, not wrap round to a large unsigned number.
  const char* seed[] = {"zorvik", "--seed", "-3"};
  EXPECT_NE(frontend::ParseOptions(3, seed).error, "");
  // Help is reported even though an unknown flag follows it.
  const char* help[] = {"zorvik", "--help", "--bogus"};
  EXPECT_TRUE(frontend::ParseOptions(3, help).help);
}

}  // namespace

TEST(DesktopOptionsTest, TheModeFlagChoosesWhatTheStartSceneOpens) {
  const char* argv[] = {"zorvik", "--mode", "shooting"};
  const auto parsed = frontend::ParseOptions(3, argv);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.host.mode, "shooting");
  // With a count of 2 there is nothing after the flag, so the parser has to report an error
  // instead of taking a value.
  const char* missing[] = {"zorvik", "--mode"};
  EXPECT_NE(frontend::ParseOptions(2, missing).error, "");
}
