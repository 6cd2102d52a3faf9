// The recording of what the game played.
#include "platform/recording_audio.h"

namespace platform {

// Keeps two tables of starts, one per channel, keyed by clip name, and the state of the music that
// would be sounding. Both play calls pass through Count, and the queries read the same tables
// back. Clearing zeroes the entries but keeps them, so prepared clips stay prepared.
void RecordingAudio::Count(AudioChannel channel, const AudioClip& clip, float volume) {
  StartsByClip& starts = Of(channel);
  auto it = starts.find(clip.name);
  if (it == starts.end()) it = starts.emplace(clip.name, Starts{}).first;
  it->second.count += 1;
  it->second.lastVolume = volume;
}

// Adds the clip to both tables because the channel is not known yet; try_emplace leaves counts
// already recorded untouched.
void RecordingAudio::Prepare(const AudioClip& clip) {
  effects_.try_emplace(clip.name);
  music_.try_emplace(clip.name);
}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) {
  Count(AudioChannel::Effects, clip, volume);
}

void RecordingAudio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  Count(AudioChannel::Music, clip, volume);
  playingMusic_ = clip.name;
  musicLoop_ = loop;
  // Shares the field SetVolume writes, so whichever call came last decides what volume(Music)
  // returns.
  musicVolume_ = volume;
}

void RecordingAudio::StopMusic() {
  playingMusic_.clear();
  musicLoop_ = false;
}

void RecordingAudio::SetVolume(AudioChannel channel, float volume) {
  (channel == AudioChannel::Music ? musicVolume_ : effectsVolume_) = volume;
}

void RecordingAudio::StopAll() { Clear(); }

int RecordingAudio::PlayedCount(std::string_view clip, AudioChannel channel) const {
  const auto it = Of(channel).find(clip);
  return it == Of(channel).end() ? 0 : it->second.count;
}

float RecordingAudio::LastVolume(std::string_view clip, AudioChannel channel) const {
  const auto it = Of(channel).find(clip);
  return it == Of(channel).end() ? 0.0f : it->second.lastVolume;
}

float RecordingAudio::volume(AudioChannel channel) const {
  return channel == AudioChannel::Music ? musicVolume_ : effectsVolume_;
}

// Channel volumes and the pause flag survive a clear.
void RecordingAudio::Clear() {
  for (auto* starts : {&effects_, &music_}) {
    for (auto& [name, count] : *starts) count = {};
  }
  StopMusic();
}

RecordingAudio* RecordingAudio::Installed() {
  return dynamic_cast<RecordingAudio*>(&Audio::backend());
}

}  // namespace platform
