// Full-screen movie playback: a clip is opened by its name, played to its end or stopped, and
// a completion callback says which; a screen shows its frames.
//
// Implemented: clips as short generated sequences (a JSON file per clip in the clip folder:
// frames of a few seconds, each a caption on a background colour), one clip at a time, played
// on the frame loop's real time (a clip goes on while the game clock stands still), a screen
// interface with a recording screen for headless runs (the frames shown, in order); the
// desktop's screen draws the frame over the whole window. Not implemented: decoding video
// files, a sound track, seeking, pausing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

struct MovieFrame {
  float seconds = 1.0f;
  std::string caption;
  Color background = Color::Black();
};

struct MovieClip {
  std::string name;
  std::vector<MovieFrame> frames;

  float Length() const;
  // The frame showing `elapsed` seconds into the clip (the last one from its end on).
  const MovieFrame* FrameAt(float elapsed) const;

  // A clip file: {"frames": [{"seconds": 2, "caption": "...", "background": "#243b55"}, ...]}
  // with at least one frame of a positive length; nullopt with `error` otherwise.
  static std::optional<MovieClip> Load(const std::filesystem::path& file, std::string& error);
};

// Where the frames of the playing clip are shown.
class MovieScreen {
 public:
  virtual ~MovieScreen() = default;
  // The frame to show now; null when nothing plays.
  virtual void ShowFrame(const MovieFrame* frame) = 0;
};

// Headless: shows nothing and keeps the captions of the frames it was given, in order.
class RecordingMovieScreen : public MovieScreen {
 public:
  void ShowFrame(const MovieFrame* frame) override;
  std::vector<std::string> shown;
};

struct Movie {
  // Runs once per Play: true when the clip played to its end, false when it was stopped.
  using Completion = std::function<void(bool playedToEnd)>;

  // The folder that holds the clip files.
  static void SetClipFolder(std::filesystem::path folder);
  // Opens the clip `name` ("GameVideo.mp4" opens the clip file GameVideo.json); false, with
  // `error` saying why and nothing open, when there is no such clip or it cannot be read.
  static bool Open(std::string_view name, std::string& error);
  // Plays the opened clip from its start; false when none is open or one plays already.
  static bool Play(Completion done);
  // Ends the playing clip at once; its completion runs with false.
  static void Stop();
  // Ends it without running its completion (its owner is going away).
  static void Close();
  static bool isPlaying();
  static float elapsed();

  // The screen frames go to; a recording screen until one is installed.
  static MovieScreen& screen();
  static void Install(std::unique_ptr<MovieScreen> screen);

  // The frame loop moves the clip on by the real frame time; at its end the completion runs.
  static void Advance(float unscaledSeconds);
  // Nothing open and nothing playing, no completion run (teardown of a world).
  static void Reset();
};

}  // namespace platform
