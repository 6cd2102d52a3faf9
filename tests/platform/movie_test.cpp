// The movie player: clip files and their faults, playback on the frame loop to the clip's end,
// a stop that ends it early, and what the screen was shown.
#include "platform/movie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "support/temp_folder.h"

namespace {

using testing_support::TempFolder;

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto screen = std::make_unique<platform::RecordingMovieScreen>();
    screen_ = screen.get();
    platform::Movie::Install(std::move(screen));
    platform::Movie::SetClipFolder(folder_.Path());
  }
  void TearDown() override {
    platform::FrameLoop::Reset();
    platform::Movie::Install(std::make_unique<platform::RecordingMovieScreen>());
    platform::Movie::SetClipFolder({});
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_.Path() / name) << text;
  }
  void WriteDemo() {
    Write("Demo.json", R"({"frames": [{"seconds": 1, "caption": "one", "background": "#102030"},
                                      {"seconds": 0.5, "caption": "two"}]})");
  }
  static void StepFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) platform::FrameLoop::Step(1.0f / 60.0f);
  }

  TempFolder folder_;
  platform::RecordingMovieScreen* screen_ = nullptr;
};

TEST_F(MovieTest, BadOrMissingClipsDoNotOpen) {
  struct Case {
    const char* what;
    const char* text;  // null: no file
    const char* says;
  };
  const Case cases[] = {
      {"no file", nullptr, "no such clip"},
      {"not JSON", "{frames", "not a JSON object"},
      {"no frames", R"({"frames": []})", "at least one frame"},
      {"a frame without length", R"({"frames": [{"seconds": 0}]})", "above 0"},
      {"a caption that is no text", R"({"frames": [{"seconds": 1, "caption": 3}]})", "text"},
      {"a bad colour", R"({"frames": [{"seconds": 1, "background": "red"}]})", "colour"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(folder_.Path() / "Clip.json");
    if (c.text) Write("Clip.json", c.text);
    std::string error;
    EXPECT_FALSE(platform::Movie::Open("Clip.mp4", error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(platform::Movie::Play([](bool) {})) << c.what << ": nothing is open";
  }
  WriteDemo();
  for (const char* outside : {"../Demo.mp4", "sub/Demo.mp4", ""}) {
    std::string error;
    EXPECT_FALSE(platform::Movie::Open(outside, error)) << outside;
  }
}

TEST_F(MovieTest, AClipPlaysOnTheFrameLoopToItsEndAndCompletesOnce) {
  WriteDemo();
  std::string error;
  ASSERT_TRUE(platform::Movie::Open("Demo.mp4", error)) << error;
  std::vector<bool> endings;
  ASSERT_TRUE(platform::Movie::Play([&](bool toEnd) { endings.push_back(toEnd); }));
  EXPECT_FALSE(platform::Movie::Play([](bool) {})) << "one clip at a time";
  StepFor(1.2);
  EXPECT_TRUE(platform::Movie::isPlaying());
  EXPECT_EQ(screen_->shown, (std::vector<std::string>{"one", "two"}));
  StepFor(0.2);
  EXPECT_TRUE(endings.empty()) << "1.5 s not yet over";
  StepFor(0.1);
  EXPECT_FALSE(platform::Movie::isPlaying());
  EXPECT_EQ(endings, std::vector<bool>{true});
  StepFor(1.0);
  EXPECT_EQ(endings.size(), 1u);

  // The opened clip plays again from its start.
  ASSERT_TRUE(platform::Movie::Play([&](bool toEnd) { endings.push_back(toEnd); }));
  StepFor(0.5);
  platform::Movie::Stop();
  EXPECT_EQ(endings, (std::vector<bool>{true, false})) << "a stop ends it early";
  platform::Movie::Stop();
  EXPECT_EQ(endings.size(), 2u);
}

TEST_F(MovieTest, CloseAndTeardownEndAClipWithoutItsCompletion) {
  WriteDemo();
  std::string error;
  ASSERT_TRUE(platform::Movie::Open("Demo", error)) << error;
  int completions = 0;
  ASSERT_TRUE(platform::Movie::Play([&](bool) { ++completions; }));
  platform::Movie::Close();
  EXPECT_FALSE(platform::Movie::isPlaying());
  ASSERT_TRUE(platform::Movie::Play([&](bool) { ++completions; }));
  platform::FrameLoop::Reset();
  EXPECT_FALSE(platform::Movie::isPlaying());
  EXPECT_FALSE(platform::Movie::Play([&](bool) { ++completions; })) << "the clip was closed";
  EXPECT_EQ(completions, 0);
}

}  // namespace
