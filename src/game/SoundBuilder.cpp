// The placeholder clips: sound id i plays two rising notes a semitone step above id i - 1, so
// every cue is told apart by ear; the music is an arpeggio, faster while the speed-up runs.
#include "game/SoundBuilder.h"

#include <cmath>
#include <string>

#include "ui/AudioEnums.h"
#include "ui/SoundManager.h"

namespace {

constexpr float kLowestSoundHz = 262.0f;
constexpr float kSoundNoteSeconds = 0.07f;
constexpr float kMusicNoteSeconds = 0.28f;
constexpr float kSpeedUpNoteSeconds = 0.16f;

float Semitones(float hz, int steps) {
  return hz * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

platform::AudioClip SoundClip(AudioEnums::SoundId id) {
  const float base = Semitones(kLowestSoundHz, static_cast<int>(id) - 1);
  return {std::string(AudioEnums::GetSoundName(id)), {base, Semitones(base, 7)}, kSoundNoteSeconds};
}

platform::AudioClip MusicClip(AudioEnums::MusicId id, float noteSeconds) {
  constexpr float kRoot = 131.0f;
  std::vector<float> notes;
  for (const int step : {0, 4, 7, 12, 7, 4, 5, 9, 12, 9, 7, 2})
    notes.push_back(Semitones(kRoot, step));
  return {std::string(AudioEnums::GetMusicName(id)), std::move(notes), noteSeconds};
}

}  // namespace

void SoundBuilder::Build(platform::Node& parent) {
  parent.AddChild("SoundManager").Add<SoundManager>();
  platform::Node& node = parent.AddChild("SoundRegister");
  // Filled before it wakes: it registers its clips when it becomes active.
  node.SetActive(false);
  auto& clips = node.Add<SoundRegister>();
  for (int i = 1; i < AudioEnums::SoundIdCount; ++i) {
    const auto id = static_cast<AudioEnums::SoundId>(i);
    clips.soundItems.push_back({id, SoundClip(id)});
  }
  clips.musicItems.push_back({AudioEnums::MusicId::Background,
                              MusicClip(AudioEnums::MusicId::Background, kMusicNoteSeconds)});
  clips.musicItems.push_back(
      {AudioEnums::MusicId::Background_SpeedUp,
       MusicClip(AudioEnums::MusicId::Background_SpeedUp, kSpeedUpNoteSeconds)});
  node.SetActive(true);
}
