// The sound call and its counters.
#include "ui/AudioEnums.h"

#include <array>
#include <cstddef>

namespace {

struct Played {
  std::array<int, AudioEnums::SoundIdCount> counts{};
  std::array<float, AudioEnums::SoundIdCount> volumes{};
};

Played& Record() {
  static Played played;
  return played;
}

bool IsValid(AudioEnums::SoundId id) {
  const int index = static_cast<int>(id);
  return index >= 0 && index < AudioEnums::SoundIdCount;
}

}  // namespace

void SoundManagerExtension::PlayAudioSound(const void*, AudioEnums::SoundId soundId,
                                           float _volume) {
  if (!IsValid(soundId)) return;
  const auto index = static_cast<std::size_t>(soundId);
  Record().counts[index] += 1;
  Record().volumes[index] = _volume;
}

int SoundManagerExtension::PlayedCount(AudioEnums::SoundId soundId) {
  return IsValid(soundId) ? Record().counts[static_cast<std::size_t>(soundId)] : 0;
}

float SoundManagerExtension::LastVolume(AudioEnums::SoundId soundId) {
  return IsValid(soundId) ? Record().volumes[static_cast<std::size_t>(soundId)] : 0.0f;
}

void SoundManagerExtension::ResetPlayed() { Record() = {}; }
