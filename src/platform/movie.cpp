// The movie player: clip files, the playing clip's clock and its completion.
#include "platform/movie.h"

#include <fstream>
#include <utility>

#include "platform/json.h"

namespace platform {

namespace {

// Loads clips from JSON and plays one at a time on a clock moved by Advance, telling the screen
// when the frame due changes. Open must succeed before Play; Advance ends the clip at its length,
// while Stop, Close or Reset can end it sooner. All of them share one static Player. End settles
// that state before Stop or Advance runs the completion, so the callback finds the player idle.
struct Player {
  std::filesystem::path folder;
  std::optional<MovieClip> clip;
  bool playing = false;
  float elapsed = 0.0f;
  // Points into the open clip's frames. End sets it to null, and the clip is replaced only while
  // nothing plays, so it does not outlive them.
  const MovieFrame* shown = nullptr;
  Movie::Completion done;
  std::unique_ptr<MovieScreen> screen = std::make_unique<RecordingMovieScreen>();
};

Player& State() {
  static Player player;
  return player;
}

void Show(const MovieFrame* frame) {
  Player& p = State();
  // Advance asks for a frame on every step, but the screen hears only of changes. Frames are
  // compared by address, so two neighbours with equal captions both reach it.
  if (frame == p.shown) return;
  p.shown = frame;
  p.screen->ShowFrame(frame);
}

// Stops playback; the completion is handed back so that it runs after the state is settled
// (it may open or play the next clip).
Movie::Completion End() {
  Player& p = State();
  p.playing = false;
  p.elapsed = 0.0f;
  Show(nullptr);
  return std::exchange(p.done, {});
}

// Takes exactly '#' and six hex digits of either case; any other text gives nullopt.
std::optional<Color> ParseColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned rgb = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Moves the earlier digits up one hex place: "24" goes from 2 to 2 * 16 + 4 = 36.
    rgb = rgb * 16 + digit;
  }
  return Color::Hex(rgb);
}

}  // namespace

float MovieClip::Length() const {
  float length = 0.0f;
  for (const MovieFrame& frame : frames) length += frame.seconds;
  return length;
}

const MovieFrame* MovieClip::FrameAt(float elapsed) const {
  float end = 0.0f;
  for (const MovieFrame& frame : frames) {
    end += frame.seconds;
    // A frame's end belongs to the next one: with frames of 2 and 3 seconds, 1.9 finds the first
    // and 2.0 the second.
    if (elapsed < end) return &frame;
  }
  return frames.empty() ? nullptr : &frames.back();
}

std::optional<MovieClip> MovieClip::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.generic_string() + ": no such clip";
    return std::nullopt;
  }
  // The `false` turns parse exceptions off; malformed text gives a discarded value, which is
  // tested below.
  const Json json = Json::parse(in, nullptr, false);
  const auto fail = [&](const std::string& why) {
    error = file.generic_string() + ": " + why;
    return std::nullopt;
  };
  if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
  const auto frames = json.find("frames");
  if (frames == json.end() || !frames->is_array() || frames->empty()) {
    return fail("\"frames\" must be a list of at least one frame");
  }
  MovieClip clip;
  clip.name = file.stem().string();
  for (std::size_t i = 0; i < frames->size(); ++i) {
    const Json& row = (*frames)[i];
    const std::string where = "frame " + std::to_string(i + 1) + ": ";
    if (!row.is_object()) return fail(where + "not an object");
    MovieFrame frame;
    const auto seconds = row.find("seconds");
    if (seconds == row.end() || !seconds->is_number() || !(seconds->get<double>() > 0.0)) {
      return fail(where + "\"seconds\" must be a number above 0");
    }
    frame.seconds = seconds->get<float>();
    if (const auto caption = row.find("caption"); caption != row.end()) {
      if (!caption->is_string()) return fail(where + "\"caption\" must be a text");
      frame.caption = caption->get<std::string>();
    }
    if (const auto background = row.find("background"); background != row.end()) {
      const auto colour =
          background->is_string() ? ParseColour(background->get<std::string>()) : std::nullopt;
      if (!colour) return fail(where + "\"background\" must be a colour like \"#243b55\"");
      frame.background = *colour;
    }
    clip.frames.push_back(std::move(frame));
  }
  return clip;
}

void RecordingMovieScreen::ShowFrame(const MovieFrame* frame) {
  if (frame) shown.push_back(frame->caption);
}

void Movie::SetClipFolder(std::filesystem::path folder) { State().folder = std::move(folder); }

bool Movie::Open(std::string_view name, std::string& error) {
  Player& p = State();
  if (p.playing) {
    error = "a clip plays already";
    return false;
  }
  // Dropped before the name is checked, so a failed Open does not leave the previous clip ready to
  // play.
  p.clip.reset();
  const std::filesystem::path asked(name);
  // A bare name only: a clip is never looked for outside the clip folder.
  if (asked.empty() || asked.has_parent_path() || asked.stem() == "..") {
    error = "\"" + std::string(name) + "\" is not a clip name";
    return false;
  }
  if (p.folder.empty()) {
    error = "no clip folder";
    return false;
  }
  std::optional<MovieClip> clip =
      MovieClip::Load(p.folder / (asked.stem().string() + ".json"), error);
  if (!clip) return false;
  p.clip = std::move(clip);
  return true;
}

bool Movie::Play(Completion done) {
  Player& p = State();
  // A clip stays open after it ends, so it can be played again without another Open.
  if (!p.clip || p.playing) return false;
  p.playing = true;
  p.elapsed = 0.0f;
  p.done = std::move(done);
  Show(p.clip->FrameAt(0.0f));
  return true;
}

void Movie::Stop() {
  if (!State().playing) return;
  if (Completion done = End()) done(false);
}

void Movie::Close() {
  // The completion that End hands back is discarded here without being called.
  if (State().playing) End();
}

bool Movie::isPlaying() { return State().playing; }
float Movie::elapsed() { return State().elapsed; }

MovieScreen& Movie::screen() { return *State().screen; }

void Movie::Install(std::unique_ptr<MovieScreen> screen) {
  // A null screen is ignored, because screen() and Show dereference the pointer unchecked.
  if (!screen) return;
  Player& p = State();
  p.screen = std::move(screen);
  // The new screen has been shown nothing yet; without this, Show would take the current frame as
  // already shown and skip it.
  p.shown = nullptr;
  if (p.playing) Show(p.clip->FrameAt(p.elapsed));
}

void Movie::Advance(float unscaledSeconds) {
  Player& p = State();
  if (!p.playing) return;
  p.elapsed += unscaledSeconds;
  if (p.elapsed < p.clip->Length()) {
    // Only the frame due now is shown: with three frames of 1 second, a first step of 2.5 goes
    // straight to the third.
    Show(p.clip->FrameAt(p.elapsed));
    return;
  }
  if (Completion done = End()) done(true);
}

// Leaves the clip folder and the installed screen in place.
void Movie::Reset() {
  Player& p = State();
  if (p.playing) End();
  p.clip.reset();
}

}  // namespace platform
