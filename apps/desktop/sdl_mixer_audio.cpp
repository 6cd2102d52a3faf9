// The SDL_mixer channels over the synthesised clips.
#include "sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef ZORVIK_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "sound_design.h"

#ifdef ZORVIK_HAVE_ALSA
// ALSA's error handler, which takes a C variadic signature.
extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

namespace frontend {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kMusicChannel = 0;
constexpr int kEffectChannels = 8;
// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64; values outside are clamped.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
#ifdef ZORVIK_HAVE_ALSA
  // Without a sound card ALSA would print eight lines of its own; SDL's error says it once.
  snd_lib_error_set_handler(QuietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // No format changes: the tones are synthesised for exactly this format.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kEffectChannels + 1);
  Mix_ReserveChannels(1);
  return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(kSampleRate));
}

SdlMixerAudio::~SdlMixerAudio() {
  // Order matters: playback stops before the chunks are freed, and the sample vectors they borrow
  // go last, with the map.
  Mix_HaltChannel(-1);
  for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::Prepare(const platform::AudioClip& clip) { ChunkOf(clip); }

Mix_Chunk* SdlMixerAudio::ChunkOf(const platform::AudioClip& clip) {
  const auto found = sounds_.find(clip.name);
  if (found != sounds_.end()) return found->second.chunk;
  Sound sound{SynthesiseClip(clip, sampleRate_), nullptr};
  if (sound.samples.empty()) return nullptr;
  // The chunk borrows the samples, which live as long as the entry.
  auto& held = sounds_.emplace(clip.name, std::move(sound)).first->second;
  held.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(held.samples.data()),
                                 static_cast<Uint32>(held.samples.size() * sizeof(short)));
  return held.chunk;
}

void SdlMixerAudio::PlayOneShot(const platform::AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  // -1 when every effect channel is busy: the cue is dropped rather than cutting another.
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  // Set after the start because only then is the channel known; it would otherwise keep the volume
  // of its previous use.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerAudio::PlayMusic(const platform::AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  Mix_Volume(kMusicChannel, MixVolume(volume));
  Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
  // Starting a channel clears its pause, so music begun while the game is paused has to be paused
  // again.
  if (paused_) Mix_Pause(kMusicChannel);
}

void SdlMixerAudio::StopMusic() { Mix_HaltChannel(kMusicChannel); }

void SdlMixerAudio::SetVolume(platform::AudioChannel channel, float volume) {
  if (channel == platform::AudioChannel::Music) {
    Mix_Volume(kMusicChannel, MixVolume(volume));
    return;
  }
  for (int i = kMusicChannel + 1; i <= kEffectChannels; ++i) Mix_Volume(i, MixVolume(volume));
}

void SdlMixerAudio::SetPaused(bool paused) {
  // Remembered for PlayMusic, which may start a track during the pause.
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlMixerAudio::StopAll() { Mix_HaltChannel(-1); }

DeviceAudio::DeviceAudio() {
  std::unique_ptr<SdlMixerAudio> device = SdlMixerAudio::Open();
  if (!device) {
    platform::Log::Error(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    return;
  }
  open_ = true;
  platform::Audio::Install(std::move(device));
}

DeviceAudio::~DeviceAudio() {
  // Uninstalls only what this object installed; without a device the existing backend stays
  // untouched.
  if (open_) platform::Audio::Install(nullptr);
}

}  // namespace frontend
