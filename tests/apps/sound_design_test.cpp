// The synthesised sounds: every cue the game names and both music loops have a recipe of
// their own, cues are short and differ from each other, the loops are long and audible, and
// a clip without a recipe still plays its notes.
#include "sound_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/AudioEnums.h"

namespace {

constexpr int kRate = 22050;

int Peak(const std::vector<short>& samples) {
  int peak = 0;
  for (const short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(SoundDesignTest, EveryCueIsItsOwnShortSound) {
  std::vector<std::vector<short>> cues;
  for (int i = 1; i < AudioEnums::SoundIdCount; ++i) {
    const auto id = static_cast<AudioEnums::SoundId>(i);
    const platform::AudioClip clip{std::string(AudioEnums::GetSoundName(id)), {440.0f}, 0.1f};
    EXPECT_TRUE(frontend::HasRecipe(clip)) << clip.name;
    std::vector<short> samples = frontend::SynthesiseClip(clip, kRate);
    EXPECT_GT(samples.size(), kRate / 50u) << clip.name;
    EXPECT_LE(samples.size(), static_cast<std::size_t>(kRate)) << clip.name << " lasts over 1 s";
    EXPECT_GT(Peak(samples), 3000) << clip.name << " is nearly silent";
    for (std::size_t other = 0; other < cues.size(); ++other) {
      EXPECT_NE(cues[other], samples)
          << clip.name << " sounds as "
          << AudioEnums::GetSoundName(static_cast<AudioEnums::SoundId>(other + 1));
    }
    cues.push_back(std::move(samples));
  }
}

TEST(SoundDesignTest, TheSpeedUpLoopIsTheCalmLoopFaster) {
  const std::vector<short> calm = frontend::SynthesiseClip(
      {std::string(AudioEnums::GetMusicName(AudioEnums::MusicId::Background)), {}, 0.1f}, kRate);
  const std::vector<short> fast = frontend::SynthesiseClip(
      {std::string(AudioEnums::GetMusicName(AudioEnums::MusicId::Background_SpeedUp)), {}, 0.1f},
      kRate);
  EXPECT_GT(calm.size(), 8u * kRate);
  EXPECT_NEAR(static_cast<double>(calm.size()) / static_cast<double>(fast.size()), 1.5, 0.01);
  EXPECT_GT(Peak(calm), 3000);
  EXPECT_GT(Peak(fast), 3000);
  // A loop starts where it ends: no click at the seam.
  EXPECT_LT(std::abs(calm.front() - calm.back()), 4000);
}

TEST(SoundDesignTest, AClipWithoutARecipePlaysItsNotes) {
  const platform::AudioClip clip{"SomethingNew", {262.0f, 392.0f}, 0.07f};
  EXPECT_FALSE(frontend::HasRecipe(clip));
  const std::vector<short> samples = frontend::SynthesiseClip(clip, kRate);
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(2 * 0.07f * kRate));
  EXPECT_GT(Peak(samples), 3000);
}

}  // namespace
