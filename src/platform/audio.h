// The audio layer: clips, the backend interface every audio device implements, and the
// global audio switch. While the switch is on no channel is heard; a phone turns it on while
// a native ad plays over the game, and the game turns it off when the ad's answer arrives.
//
// Implemented: one music channel (loop flag, live volume, stop), one effects channel of
// overlapping one-shots with a live volume, pause of everything, clips described as short
// tone sequences so a backend can synthesise them. Not implemented: streaming from files,
// positional sound, more than one music stream.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound: a name (two clips with the same name are the same sound) and the notes a
// synthesising backend plays for it, one after the other.
struct AudioClip {
  std::string name;
  std::vector<float> notesHz;
  float noteSeconds = 0.08f;
};

enum class AudioChannel { Effects, Music };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A clip that may be played later (a synthesising backend renders it now).
  virtual void Prepare(const AudioClip& clip) = 0;
  // Plays the clip once on the effects channel over whatever plays there.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  // Replaces the music with the clip.
  virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void StopMusic() = 0;
  // The volume of everything playing on the channel, and of what starts on it later.
  virtual void SetVolume(AudioChannel channel, float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
  // Silence: music stopped, one-shots cut (teardown of a world).
  virtual void StopAll() = 0;
};

struct Audio {
  static void SetPaused(bool paused);
  static bool paused();
  // The device sounds go to; a recording backend until one is installed.
  static AudioBackend& backend();
  static void Install(std::unique_ptr<AudioBackend> backend);
  // Back to playing, with nothing sounding (teardown of a world); the backend stays.
  static void Reset();
};

}  // namespace platform
