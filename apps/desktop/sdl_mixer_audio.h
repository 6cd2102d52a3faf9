// The desktop's audio device through SDL_mixer: each clip is synthesised (sound_design.h)
// when it is prepared, the music plays on a reserved channel, one-shots on the others.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace frontend {

class SdlMixerAudio : public platform::AudioBackend {
 public:
  // Opens the default audio device; null when there is none (the game then runs silent).
  static std::unique_ptr<SdlMixerAudio> Open();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void Prepare(const platform::AudioClip& clip) override;
  void PlayOneShot(const platform::AudioClip& clip, float volume) override;
  void PlayMusic(const platform::AudioClip& clip, bool loop, float volume) override;
  void StopMusic() override;
  void SetVolume(platform::AudioChannel channel, float volume) override;
  void SetPaused(bool paused) override;
  void StopAll() override;

  // Clips synthesised so far.
  std::size_t preparedCount() const { return sounds_.size(); }

 private:
  struct Sound {
    std::vector<short> samples;
    Mix_Chunk* chunk = nullptr;
  };

  explicit SdlMixerAudio(int sampleRate) : sampleRate_(sampleRate) {}
  Mix_Chunk* ChunkOf(const platform::AudioClip& clip);

  int sampleRate_;
  bool paused_ = false;
  std::map<std::string, Sound, std::less<>> sounds_;
};

// The SDL_mixer device installed as the game's audio for its lifetime, when there is one;
// without one the game keeps its silent backend and says so once in the log.
class DeviceAudio {
 public:
  DeviceAudio();
  ~DeviceAudio();
  DeviceAudio(const DeviceAudio&) = delete;
  DeviceAudio& operator=(const DeviceAudio&) = delete;

  bool open() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace frontend
