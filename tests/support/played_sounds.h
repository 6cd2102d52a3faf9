// What the recording audio backend heard of the game's sound ids.
#pragma once

#include "platform/recording_audio.h"
#include "ui/AudioEnums.h"

namespace played_sounds {

inline int Count(AudioEnums::SoundId id) {
  const platform::RecordingAudio* audio = platform::RecordingAudio::Installed();
  return audio ? audio->PlayedCount(AudioEnums::GetSoundName(id)) : 0;
}

inline float LastVolume(AudioEnums::SoundId id) {
  const platform::RecordingAudio* audio = platform::RecordingAudio::Installed();
  return audio ? audio->LastVolume(AudioEnums::GetSoundName(id)) : 0.0f;
}

}  // namespace played_sounds
