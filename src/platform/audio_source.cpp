// Sources forward to the installed audio backend.
#include "platform/audio_source.h"

#include <algorithm>

namespace platform {

// Passes a source's clip, volume and mute on to the shared backend. A music source that is still
// playing stops the music when destroyed, so it doesn't outlive its node.
AudioSource::~AudioSource() {
  if (channel == AudioChannel::Music && playing_) Audio::backend().StopMusic();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Apply();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Apply();
}

void AudioSource::Apply() const { Audio::backend().SetVolume(channel, mute_ ? 0.0f : volume_); }

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  Audio::backend().PlayMusic(*clip, loop, mute_ ? 0.0f : volume_);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (channel == AudioChannel::Music) Audio::backend().StopMusic();
}

void AudioSource::PlayOneShot(const AudioClip& sound) {
  if (mute_ || Audio::paused()) return;
  // Sets the channel volume first, since another source may have changed it.
  Apply();
  Audio::backend().PlayOneShot(sound, volume_);
}

}  // namespace platform
