// The sound player on its own, heard through the recording backend: the effects volume, ids
// without clips, the music rules, the switches and the global audio switch.
#include <gtest/gtest.h>

#include <memory>

#include "core/Contains.h"
#include "game/SoundBuilder.h"
#include "platform/audio.h"
#include "platform/frame_loop.h"
#include "platform/memory_settings_store.h"
#include "platform/node.h"
#include "platform/recording_audio.h"
#include "platform/settings_store.h"
#include "support/played_sounds.h"
#include "ui/AudioEnums.h"
#include "ui/SoundManager.h"

namespace {

using platform::AudioChannel;
using SoundId = AudioEnums::SoundId;
using MusicId = AudioEnums::MusicId;

// Each test builds the player into a node tree, asks for sounds or music through the static
// SoundManagerExtension calls, steps frames so that fades can run, and reads what the recording
// backend received. The frame loop, the audio layer, the settings store and SoundManager::Instance
// are all static, so the fixture resets the first two and installs a new in-memory store before
// each test. Settings that the player should find at its start have to be written before Build.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FrameLoop::Reset();
    platform::Audio::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  }

  void TearDown() override {
    // The tree goes first, while the loop and the audio layer its components were built on are
    // still as the test left them.
    platform::Node::Destroy(std::move(root_));
    platform::FrameLoop::Reset();
    platform::Audio::Reset();
  }

  // The reference stays good until TearDown, since root_ owns the tree; building has to leave
  // Instance set, as it is dereferenced at once.
  SoundManager& Build() {
    root_ = std::make_unique<platform::Node>("World");
    SoundBuilder::Build(*root_);
    return *SoundManager::Instance;
  }

  // Many short frames instead of one long step, so that a fade passes through its middle values; 1
  // s is about 60 frames.
  static void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) platform::FrameLoop::Step(1.0f / 60.0f);
  }

  static platform::RecordingAudio& Heard() { return *platform::RecordingAudio::Installed(); }

  std::unique_ptr<platform::Node> root_;
};

TEST_F(SoundManagerTest, ASoundPlaysOnceAtTheChannelLevelOrAtTheVolumeOfTheCall) {
  Build();
  // A volume of -1 asks for the channel's own level; 0.8 in the next call is used as given.
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton, -1);
  EXPECT_EQ(played_sounds::Count(SoundId::TapOnButton), 1);
  EXPECT_FLOAT_EQ(played_sounds::LastVolume(SoundId::TapOnButton), SoundManager::kSoundVolume);
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton, 0.8f);
  EXPECT_EQ(played_sounds::Count(SoundId::TapOnButton), 2);
  EXPECT_FLOAT_EQ(played_sounds::LastVolume(SoundId::TapOnButton), 0.8f);
  EXPECT_EQ(Heard().PlayedCount("TapOnButton", AudioChannel::Music), 0);
}

TEST_F(SoundManagerTest, AnIdWithoutClipsOrAGameWithoutPlayerPlaysNothing) {
  // Asked before Build, so the fixture has no player yet and the calls must simply return.
  SoundManagerExtension::PlayAudioSound(this, SoundId::Coins, -1);
  SoundManagerExtension::PlayAudioMusic(this, MusicId::Background, true, true);
  EXPECT_EQ(played_sounds::Count(SoundId::Coins), 0);

  SoundManager& player = Build();
  player.RemoveSound({SoundId::Coins, {"Coins", {}, 0.1f}});
  EXPECT_FALSE(player._SoundDictionary.contains(SoundId::Coins));
  SoundManagerExtension::PlayAudioSound(this, SoundId::Coins, -1);
  SoundManagerExtension::PlayAudioSound(this, SoundId::None, -1);
  SoundManagerExtension::PlayAudioSound(this, static_cast<SoundId>(99), -1);
  EXPECT_EQ(played_sounds::Count(SoundId::Coins), 0);
  EXPECT_EQ(Heard().PlayedCount(""), 0);
}

TEST_F(SoundManagerTest, TheSameMusicIsNotRestartedUnlessReset) {
  Build();
  SoundManagerExtension::PlayAudioMusic(this, MusicId::Background, true, true);
  Wait(1.0f);
  EXPECT_EQ(Heard().music(), "Background");
  EXPECT_TRUE(Heard().musicLoops());
  EXPECT_NEAR(Heard().volume(AudioChannel::Music), SoundManager::kMusicVolume, 1e-4);

  // The last argument asks for a restart. Without it the track already playing is left alone and
  // its count stays at 1.
  SoundManagerExtension::PlayAudioMusic(this, MusicId::Background, true, false);
  Wait(1.0f);
  EXPECT_EQ(Heard().PlayedCount("Background", AudioChannel::Music), 1);

  // The restart raises the count to 2 although the next request follows in the same frame. That
  // one asks for no restart, yet it takes over because it names another track.
  SoundManagerExtension::PlayAudioMusic(this, MusicId::Background, true, true);
  SoundManagerExtension::PlayAudioMusic(this, MusicId::Background_SpeedUp, true, false);
  Wait(1.0f);
  EXPECT_EQ(Heard().PlayedCount("Background", AudioChannel::Music), 2);
  EXPECT_EQ(Heard().music(), "Background_SpeedUp");

  SoundManager::Instance->StopMusic();
  Wait(1.0f);
  EXPECT_EQ(Heard().music(), "");
}

TEST_F(SoundManagerTest, SwitchesFadeAndMuteTheirChannelAndTheAudioSwitchSilencesEffects) {
  SoundManager& player = Build();
  SoundManagerExtension::SetStateSound(false);
  // The fade must end between the two checks: the source is still open after 0.2 s and muted by
  // 0.7 s.
  Wait(0.2f);
  EXPECT_FALSE(player._SoundAudioSource->mute()) << "muted only once the fade ends";
  Wait(0.5f);
  EXPECT_TRUE(player._SoundAudioSource->mute());
  SoundManagerExtension::PlayAudioSound(this, SoundId::Coins, -1);
  EXPECT_EQ(played_sounds::Count(SoundId::Coins), 0);

  SoundManagerExtension::SetStateSound(true);
  Wait(0.5f);
  EXPECT_FLOAT_EQ(player._SoundAudioSource->volume(), SoundManager::kSoundVolume);
  // A sound asked for during the pause is dropped, not queued: after the pause the count is 1,
  // from the new call alone.
  platform::Audio::SetPaused(true);
  SoundManagerExtension::PlayAudioSound(this, SoundId::Coins, -1);
  EXPECT_EQ(played_sounds::Count(SoundId::Coins), 0);
  EXPECT_TRUE(Heard().paused());
  platform::Audio::SetPaused(false);
  SoundManagerExtension::PlayAudioSound(this, SoundId::Coins, -1);
  EXPECT_EQ(played_sounds::Count(SoundId::Coins), 1);
}

TEST_F(SoundManagerTest, TheSavedSwitchesApplyAtStart) {
  // Written before Build, because the player has to come up muted with no frame stepped in
  // between.
  Contains::IsSoundOn(false);
  Contains::IsMusicOn(false);
  SoundManager& player = Build();
  EXPECT_TRUE(player._SoundAudioSource->mute());
  EXPECT_TRUE(player._MusicAudioSource->mute());
  SoundManagerExtension::PlayAudioMusic(this, MusicId::Background, true, true);
  Wait(1.0f);
  // A muted channel still takes the track on: the backend names it while its level is 0.
  EXPECT_EQ(Heard().music(), "Background");
  EXPECT_FLOAT_EQ(Heard().volume(AudioChannel::Music), 0.0f);
}

}  // namespace
