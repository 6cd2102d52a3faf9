// The two channels, their fades and the clip lists.
#include "ui/SoundManager.h"

#include <algorithm>
#include <utility>

#include "core/Contains.h"
#include "platform/application.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace {

// Plays effects and music through two audio sources, from clip lists keyed by id. Sound registers
// fill the lists, and a play call draws one clip from them. Fades are tweens targeted at their
// source, and their completion steps mute, stop or change the clip. Callers therefore run
// CompleteFades before starting another fade, so that a pending step is carried out first. The
// stored on/off settings are applied at awake and passed on again after a pause.
template <class Id>
void AddClip(std::map<Id, std::vector<platform::AudioClip>>& dictionary, Id id,
             const platform::AudioClip& clip) {
  platform::Audio::backend().Prepare(clip);
  // A clip registered twice is held twice: it is drawn more often and needs two removals.
  dictionary[id].push_back(clip);
}

template <class Id>
void RemoveClip(std::map<Id, std::vector<platform::AudioClip>>& dictionary, Id id,
                const platform::AudioClip& clip) {
  const auto it = dictionary.find(id);
  if (it == dictionary.end()) return;
  auto& clips = it->second;
  const auto found = std::find_if(clips.begin(), clips.end(),
                                  [&clip](const auto& held) { return held.name == clip.name; });
  // Removes one copy only, so a clip that two registers share stays until both have withdrawn it.
  if (found != clips.end()) clips.erase(found);
  if (clips.empty()) dictionary.erase(it);
}

template <class Id>
const platform::AudioClip* DrawClip(
    const std::map<Id, std::vector<platform::AudioClip>>& dictionary, Id id) {
  const auto it = dictionary.find(id);
  if (it == dictionary.end() || it->second.empty()) return nullptr;
  // A single clip takes no draw, so the game's random sequence does not hang on sounds.
  const int count = static_cast<int>(it->second.size());
  const int index = count == 1 ? 0 : platform::Random::Range(0, count);
  return &it->second[static_cast<std::size_t>(index)];
}

// Ends every running fade of the source at its target; a finished fade-out may start the
// fade-in of the next clip, which ends too.
void CompleteFades(platform::AudioSource& source) {
  // The bound ends the loop even if completions keep starting new fades.
  constexpr int kChainedFades = 4;
  for (int i = 0; i < kChainedFades && platform::Tweens::Complete(&source) > 0; ++i) {
  }
}

}  // namespace

void SoundManager::OnSingletonAwake() {
  if (!_MusicAudioSource) _MusicAudioSource = &CreateSource(platform::AudioChannel::Music);
  if (!_SoundAudioSource) _SoundAudioSource = &CreateSource(platform::AudioChannel::Effects);
  if (Contains::IsSoundOn()) {
    // No animation here, so the channel starts at its level instead of fading to it.
    EnableSound(false);
  } else {
    DisableSound(false);
  }
  if (Contains::IsMusicOn()) {
    EnableMusic(false);
  } else {
    DisableMusic(false);
  }
  // The listener captures this, so its id is kept for removal in OnSingletonDestroy.
  pauseListener_ = platform::Application::pauseChanged().AddListener(
      [this](bool paused) { OnApplicationPause(paused); });
}

void SoundManager::OnSingletonDestroy() {
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  // The fades hold references to the sources and must not outlive them.
  platform::Tweens::Kill(_MusicAudioSource);
  platform::Tweens::Kill(_SoundAudioSource);
}

platform::AudioSource& SoundManager::CreateSource(platform::AudioChannel channel) {
  auto& source = node().Add<platform::AudioSource>();
  source.channel = channel;
  return source;
}

void SoundManager::OnApplicationPause(bool paused) {
  if (paused) {
    CompleteFades(*_MusicAudioSource);
    // No completion step: the music is neither muted nor stopped, only brought to volume 0.
    Fade(*_MusicAudioSource, 0.0f);
    return;
  }
  SoundManagerExtension::SetStateMusic(Contains::IsMusicOn());
  SoundManagerExtension::SetStateSound(Contains::IsSoundOn());
}

void SoundManager::Fade(platform::AudioSource& source, float to, std::function<void()> done) {
  // SetTarget is what lets Complete, Kill and IsTweening find this tween by its source.
  platform::Tweens::Value(source.volume(), to, kFadeSeconds,
                          [&source](float volume) { source.SetVolume(volume); })
      .SetTarget(&source)
      .SetUpdate(true)
      .OnComplete(std::move(done));
}

void SoundManager::Unmute(platform::AudioSource& source, float level, bool IsUseAnimation) {
  CompleteFades(source);
  // Lifted before the fade, which would otherwise rise unheard.
  source.SetMute(false);
  if (IsUseAnimation) {
    Fade(source, level);
  } else {
    source.SetVolume(level);
  }
}

void SoundManager::Mute(platform::AudioSource& source, bool IsUseAnimation) {
  CompleteFades(source);
  if (!IsUseAnimation) {
    source.SetVolume(0.0f);
    source.SetMute(true);
    return;
  }
  // The mute flag comes last, so the fade-out can still be heard.
  Fade(source, 0.0f, [&source] { source.SetMute(true); });
}

void SoundManager::EnableSound(bool IsUseAnimation) {
  Unmute(*_SoundAudioSource, kSoundVolume, IsUseAnimation);
}

void SoundManager::DisableSound(bool IsUseAnimation) { Mute(*_SoundAudioSource, IsUseAnimation); }

void SoundManager::EnableMusic(bool IsUseAnimation) {
  Unmute(*_MusicAudioSource, kMusicVolume, IsUseAnimation);
}

void SoundManager::DisableMusic(bool IsUseAnimation) { Mute(*_MusicAudioSource, IsUseAnimation); }

void SoundManager::PlaySound(AudioEnums::SoundId soundId, float _volume) {
  const platform::AudioClip* clip = DrawClip(_SoundDictionary, soundId);
  if (!clip) return;
  // A muted or fading channel keeps its own level: the call's volume applies to sounds heard.
  if (!_SoundAudioSource->mute() && !platform::Tweens::IsTweening(_SoundAudioSource)) {
    // The level stays on the source after the sound, so -1 has to set 0.6 again; without that, a
    // call with 0.3 would also quieten the sounds after it.
    _SoundAudioSource->SetVolume(_volume == -1.0f ? kSoundVolume : _volume);
  }
  _SoundAudioSource->PlayOneShot(*clip);
}

void SoundManager::PlayMusic(AudioEnums::MusicId musicId, bool IsLoop, bool IsReset) {
  platform::AudioSource& music = *_MusicAudioSource;
  // Finishing a running switch first makes music.clip the clip last asked for, so the comparison
  // below does not look at the outgoing one.
  CompleteFades(music);
  const platform::AudioClip* drawn = DrawClip(_MusicDictionary, musicId);
  if (!drawn) return;
  // With several clips under the id the draw may differ from the clip playing, and a repeated call
  // then switches.
  if (music.clip && !IsReset && music.clip->name == drawn->name) return;
  // The clip is copied into the step, because drawn points into _MusicDictionary and its register
  // may remove it during the 0.45 s fade-out.
  Fade(music, 0.0f, [&music, clip = *drawn, IsLoop] {
    music.clip = clip;
    music.loop = IsLoop;
    music.Play();
    // The mute flag is left alone, so with music switched off the new clip runs silently until
    // EnableMusic.
    Fade(music, kMusicVolume);
  });
}

void SoundManager::StopMusic() {
  platform::AudioSource& music = *_MusicAudioSource;
  CompleteFades(music);
  Fade(music, 0.0f, [&music] {
    music.Stop();
    // Forgetting the clip lets a later PlayMusic of the same one pass its already-playing check.
    music.clip.reset();
  });
}

void SoundManager::RegisterSound(const SoundProperties& item) {
  AddClip(_SoundDictionary, item.SoundId, item.AudioClip);
}

void SoundManager::RemoveSound(const SoundProperties& item) {
  RemoveClip(_SoundDictionary, item.SoundId, item.AudioClip);
}

void SoundManager::RegisterMusic(const MusicProperties& item) {
  AddClip(_MusicDictionary, item.MusicId, item.AudioClip);
}

void SoundManager::RemoveMusic(const MusicProperties& item) {
  RemoveClip(_MusicDictionary, item.MusicId, item.AudioClip);
}

void SoundRegister::OnEnable() {
  SoundManager* player = SoundManager::Instance;
  if (!player) return;
  for (const auto& item : soundItems) player->RegisterSound(item);
  for (const auto& item : musicItems) player->RegisterMusic(item);
}

void SoundRegister::OnDisable() {
  SoundManager* player = SoundManager::Instance;
  if (!IsAutomaticClear || !player) return;
  // An id or clip that is not held is passed over, so items that were never registered cause no
  // error here.
  for (const auto& item : soundItems) player->RemoveSound(item);
  for (const auto& item : musicItems) player->RemoveMusic(item);
}
