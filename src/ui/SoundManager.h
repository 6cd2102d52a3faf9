// The sound player: an effects channel and a music channel, each an audio source on the
// manager's node, fed with clips by the scenes' sound registers. Fades last 0.45 s and run
// on real time, so a stopped game clock does not hold them.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/event.h"
#include "ui/AudioEnums.h"

struct SoundProperties {
  AudioEnums::SoundId SoundId = AudioEnums::SoundId::None;
  platform::AudioClip AudioClip;
};

struct MusicProperties {
  AudioEnums::MusicId MusicId = AudioEnums::MusicId::None;
  platform::AudioClip AudioClip;
};

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr float kSoundVolume = 0.6f;
  static constexpr float kMusicVolume = 0.45f;
  static constexpr float kFadeSeconds = 0.45f;

  // Created on the manager's node when missing.
  platform::AudioSource* _MusicAudioSource = nullptr;
  platform::AudioSource* _SoundAudioSource = nullptr;
  std::map<AudioEnums::SoundId, std::vector<platform::AudioClip>> _SoundDictionary;
  std::map<AudioEnums::MusicId, std::vector<platform::AudioClip>> _MusicDictionary;

  // One clip of the id, drawn uniformly, once over whatever plays; -1 is the channel's level.
  void PlaySound(AudioEnums::SoundId soundId, float _volume);
  // Switches to a clip of the id with a fade, unless that clip already plays and IsReset is
  // false.
  void PlayMusic(AudioEnums::MusicId musicId, bool IsLoop, bool IsReset);
  void StopMusic();
  void EnableSound(bool IsUseAnimation);
  void DisableSound(bool IsUseAnimation);
  void EnableMusic(bool IsUseAnimation);
  void DisableMusic(bool IsUseAnimation);

  void RegisterSound(const SoundProperties& item);
  void RemoveSound(const SoundProperties& item);
  void RegisterMusic(const MusicProperties& item);
  void RemoveMusic(const MusicProperties& item);

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  platform::AudioSource& CreateSource(platform::AudioChannel channel);
  // Tweens the source's volume on real time; `done` runs at the end.
  static void Fade(platform::AudioSource& source, float to, std::function<void()> done = {});
  static void Unmute(platform::AudioSource& source, float level, bool IsUseAnimation);
  static void Mute(platform::AudioSource& source, bool IsUseAnimation);
  void OnApplicationPause(bool paused);

  platform::Event<bool>::Id pauseListener_ = 0;
};

// A scene's clips: registered with the sound player while it is active, and removed again
// when it becomes inactive if IsAutomaticClear is set.
class SoundRegister : public platform::Behaviour {
 public:
  std::vector<SoundProperties> soundItems;
  std::vector<MusicProperties> musicItems;
  bool IsAutomaticClear = true;

  void OnEnable() override;
  void OnDisable() override;
};
