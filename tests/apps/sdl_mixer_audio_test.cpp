// The SDL_mixer device: without an audio device the game keeps its silent backend and logs
// it once; on SDL's dummy driver every clip is synthesised and plays without a sound card.
#include "sdl_mixer_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/recording_audio.h"

namespace {

// Selects SDL's audio driver for one test through the environment. The destructor removes the
// variable, even after a failed assertion, so the choice does not reach later tests.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
};

TEST(SdlMixerAudioTest, WithoutADeviceTheGameStaysSilentAndSaysSoOnce) {
  // Must be set before the device is opened, because SDL reads the variable when its audio starts.
  AudioDriver driver("no-such-driver");
  std::vector<std::string> lines;
  platform::Log::SetSink(
      [&lines](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  {
    // The inner scope destroys the device while the sink still listens, so the count of one also
    // covers anything logged at shutdown.
    frontend::DeviceAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_NE(platform::RecordingAudio::Installed(), nullptr);
  }
  // The sink refers to the local `lines` and is removed before that goes away.
  platform::Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no audio device"), std::string::npos);
}

// What the process writes to its standard error while `run` runs.
template <class Run>
std::string StandardErrorOf(Run run) {
  std::fflush(stderr);
  char path[] = "/tmp/zorvik-stderr-XXXXXX";
  const int file = mkstemp(path);
  const int saved = dup(2);
  dup2(file, 2);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text;
  char buffer[4096];
  lseek(file, 0, SEEK_SET);
  for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(file);
  unlink(path);
  return text;
}

TEST(SdlMixerAudioTest, TheSoundCardLibraryAddsNoLinesOfItsOwn) {
  // ALSA on a machine without a card (as here) prints its own lines unless quieted; with a
  // card the device opens and nothing is printed either.
  AudioDriver driver("alsa");
  const std::string printed = StandardErrorOf([] { frontend::DeviceAudio audio; });
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST(SdlMixerAudioTest, OnTheDummyDriverClipsAreSynthesisedAndPlayed) {
  AudioDriver driver("dummy");
  auto device = frontend::SdlMixerAudio::Open();
  ASSERT_NE(device, nullptr);
  const platform::AudioClip tap{"TapOnButton", {440.0f, 660.0f}, 0.07f};
  const platform::AudioClip tune{"Background", {131.0f, 165.0f, 196.0f}, 0.28f};
  device->Prepare(tap);
  // Preparing the same clip twice must keep one entry.
  device->Prepare(tap);
  EXPECT_EQ(device->preparedCount(), 1u);
  device->PlayOneShot(tap, 0.6f);
  device->PlayMusic(tune, true, 0.45f);
  // The tune was not prepared beforehand, so playing it has to synthesise it.
  EXPECT_EQ(device->preparedCount(), 2u);
  device->SetPaused(true);
  device->SetVolume(platform::AudioChannel::Effects, 0.0f);
  device->SetPaused(false);
  // A clip without notes must be accepted too.
  device->PlayOneShot({"Silent", {}, 0.1f}, 1.0f);
  device->StopMusic();
  device->StopAll();
}

}  // namespace
