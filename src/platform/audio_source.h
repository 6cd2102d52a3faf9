// A source of sound on a node, bound to one channel of the audio backend: the music
// source holds a clip with its loop flag, the effects source plays one-shots. Volume and
// mute apply at once to what sounds on the channel; nothing is heard while muted or while
// the global audio switch is on.
#pragma once

#include <optional>

#include "platform/audio.h"
#include "platform/node.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioChannel channel = AudioChannel::Effects;
  std::optional<AudioClip> clip;
  bool loop = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts `clip` (music channel).
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Plays `sound` once at the source's volume (effects channel).
  void PlayOneShot(const AudioClip& sound);

  ~AudioSource() override;

 private:
  void Apply() const;

  float volume_ = 1.0f;
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace platform
