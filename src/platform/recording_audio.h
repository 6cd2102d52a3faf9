// The silent audio backend of headless runs: it plays nothing and records what would have
// been heard, so a test can ask which sounds played, on which channel, at which volume.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace platform {

class RecordingAudio : public AudioBackend {
 public:
  // Makes room for the clip's counts, so recording it later allocates nothing.
  void Prepare(const AudioClip& clip) override;
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
  void StopMusic() override;
  void SetVolume(AudioChannel channel, float volume) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  // Also forgets what was recorded: a new world starts with an empty record.
  void StopAll() override;

  // Starts of `clip` on `channel`, and the volume of the last one (0 when none).
  int PlayedCount(std::string_view clip, AudioChannel channel = AudioChannel::Effects) const;
  float LastVolume(std::string_view clip, AudioChannel channel = AudioChannel::Effects) const;
  // The music clip sounding now (empty when stopped), its loop flag and the channel volumes.
  const std::string& music() const { return playingMusic_; }
  bool musicLoops() const { return musicLoop_; }
  float volume(AudioChannel channel) const;
  bool paused() const { return paused_; }
  void Clear();

  // The recording backend installed now, or null when a device plays instead.
  static RecordingAudio* Installed();

 private:
  struct Starts {
    int count = 0;
    float lastVolume = 0.0f;
  };
  using StartsByClip = std::map<std::string, Starts, std::less<>>;
  StartsByClip& Of(AudioChannel channel) {
    return channel == AudioChannel::Music ? music_ : effects_;
  }
  const StartsByClip& Of(AudioChannel channel) const {
    return channel == AudioChannel::Music ? music_ : effects_;
  }
  void Count(AudioChannel channel, const AudioClip& clip, float volume);

  // Counted per clip name: a clip heard before is counted without allocating.
  StartsByClip effects_;
  StartsByClip music_;
  std::string playingMusic_;
  bool musicLoop_ = false;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace platform
