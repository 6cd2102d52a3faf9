// Recipes are lists of voices; a voice glides from one pitch to another under an envelope
// that rises in a few milliseconds and dies away. Cues stay under a second; pickups ring
// high, breaks and blasts rumble low through filtered noise. The music is a I-vi-IV-V loop
// of bass, pad and a pentatonic tune; the speed-up plays it half as fast again with a beat.
#include "sound_design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>

namespace frontend {
namespace {

// Turns an audio clip into 16-bit samples, working from its name or, failing that, from its notes.
// SynthesiseClip chooses between a music loop, an entry of the cue table and the clip's own notes;
// each of these ends up as a list of voices. Render then adds the voices up in a float buffer,
// shapes each with its envelope and squeezes the sum into 16 bits. The cue table is the only data
// kept between calls, and the noise starts from the same seed in every Render, so a clip gives the
// same samples each time.
enum class Wave { Sine, Triangle, Square, Noise };

// The recipes fill these fields by position, so changing their order changes the sounds. Render
// divides by hz0 and raises hz1 / hz0 to a power, so both pitches must be above zero, even for a
// steady tone.
struct Voice {
  float start;    // seconds into the clip
  float seconds;  // how long it sounds
  float hz0;      // pitch at its start and end (noise: the low-pass corner)
  float hz1;
  Wave wave = Wave::Sine;
  float gain = 0.5f;
};

using Recipe = std::vector<Voice>;

// Equal-tempered pitch of a note `semitones` from A4.
float Note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }
// Semitones above A4, as Note takes them: Note(3) is about 523 Hz. Adding 12 goes up an octave.
constexpr int kC5 = 3, kE5 = 7, kG5 = 10, kC6 = 15;

// Notes one after another, each `step` seconds long.
Recipe Arpeggio(std::initializer_list<int> notes, float step, Wave wave, float gain,
                float start = 0.0f) {
  Recipe recipe;
  float at = start;
  for (const int n : notes) {
    // Each note sounds for 1.6 steps and so rings on under the next one. With a step of 0.07 s a
    // note lasts 0.112 s, and four notes end at 0.21 + 0.112 = 0.322 s.
    recipe.push_back({at, step * 1.6f, Note(n), Note(n), wave, gain});
    at += step;
  }
  return recipe;
}

// The voices of `b` are not shifted: their starts count from the beginning of the clip, not from
// the end of `a`. MergeCompleted therefore gives its last tone 0.28 s, which is four arpeggio
// steps of 0.07 s.
Recipe Join(Recipe a, const Recipe& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Built on the first call and shared from then on. A clip finds its cue only by the exact name,
// case included; a misspelt key raises no error, the clip just falls back to its notes.
const std::map<std::string, Recipe, std::less<>>& Cues() {
  static const std::map<std::string, Recipe, std::less<>> cues = {
      {"ExploseGold",
       Join(Arpeggio({kC6 + 7, kC6 + 4, kC6 + 9, kC6 + 12}, 0.045f, Wave::Triangle, 0.35f),
            {{0, 0.12f, 4000, 2000, Wave::Noise, 0.15f}})},
      {"MergeCompleted", Join(Arpeggio({kC5, kE5, kG5, kC6}, 0.07f, Wave::Triangle, 0.45f),
                              {{0.28f, 0.35f, Note(kC6 + 12), Note(kC6 + 12), Wave::Sine, 0.2f}})},
      {"TapOnCraft", {{0, 0.06f, 620, 420, Wave::Sine, 0.5f}}},
      {"BoxOpen",
       {{0, 0.14f, 3000, 800, Wave::Noise, 0.3f}, {0.06f, 0.12f, 500, 900, Wave::Triangle, 0.45f}}},
      {"BoxAppear",
       {{0, 0.14f, 900, 300, Wave::Sine, 0.5f}, {0.14f, 0.08f, 500, 350, Wave::Sine, 0.3f}}},
      {"TapOnButton",
       {{0, 0.035f, 1000, 900, Wave::Square, 0.18f}, {0, 0.03f, 1600, 1500, Wave::Sine, 0.3f}}},
      {"Backward",
       {{0, 0.07f, 700, 650, Wave::Triangle, 0.4f},
        {0.07f, 0.09f, 520, 480, Wave::Triangle, 0.4f}}},
      {"Diamonds", Arpeggio({kC6 + 10, kC6 + 14, kC6 + 17}, 0.05f, Wave::Sine, 0.4f)},
      {"Coins", Arpeggio({kC6 + 2, kC6 + 7}, 0.06f, Wave::Triangle, 0.4f)},
      {"Stars",
       {{0, 0.22f, 1200, 2400, Wave::Sine, 0.4f}, {0.1f, 0.2f, 2400, 3200, Wave::Sine, 0.2f}}},
      {"LuckyRewardAppear", Arpeggio({kG5 - 12, kC5, kE5, kG5}, 0.09f, Wave::Triangle, 0.45f)},
      {"PopUpAppear", {{0, 0.09f, 300, 800, Wave::Sine, 0.5f}}},
      {"ChatBoxAppear",
       {{0, 0.06f, 500, 700, Wave::Sine, 0.4f}, {0.08f, 0.06f, 600, 850, Wave::Sine, 0.35f}}},
      {"TapOnItem", {{0, 0.05f, 420, 380, Wave::Triangle, 0.5f}}},
      {"PutItemsEarning",
       {{0, 0.12f, 1250, 1250, Wave::Triangle, 0.35f},
        {0.04f, 0.14f, 1870, 1870, Wave::Sine, 0.3f}}},
      {"PutItemsBack", {{0, 0.11f, 220, 120, Wave::Sine, 0.6f}}},
      {"ItemTouchTalk", {{0, 0.07f, 800, 1150, Wave::Square, 0.15f}}},
      {"DialogAppear",
       {{0, 0.14f, 1500, 400, Wave::Noise, 0.12f}, {0, 0.13f, 400, 620, Wave::Sine, 0.4f}}},
      {"WelcomeBackDialog",
       {{0, 0.5f, Note(kC5), Note(kC5), Wave::Sine, 0.25f},
        {0.05f, 0.45f, Note(kE5), Note(kE5), Wave::Sine, 0.22f},
        {0.1f, 0.4f, Note(kG5), Note(kG5), Wave::Sine, 0.22f}}},
      {"BalloonClick",
       {{0, 0.04f, 5000, 3000, Wave::Noise, 0.35f}, {0, 0.08f, 900, 200, Wave::Sine, 0.4f}}},
      {"UpgradeLevelUp",
       {{0, 0.25f, 400, 1200, Wave::Square, 0.15f},
        {0.22f, 0.2f, Note(kC6), Note(kC6), Wave::Triangle, 0.4f}}},
      {"PlayerLevelUp", Join(Arpeggio({kC5, kE5, kG5, kC6}, 0.09f, Wave::Triangle, 0.4f),
                             {{0.36f, 0.5f, Note(kC5), Note(kC5), Wave::Sine, 0.2f},
                              {0.36f, 0.5f, Note(kE5), Note(kE5), Wave::Sine, 0.2f},
                              {0.36f, 0.5f, Note(kG5), Note(kG5), Wave::Sine, 0.2f}})},
      {"ClickSpin",
       {{0, 0.02f, 6000, 3000, Wave::Noise, 0.3f},
        {0.05f, 0.02f, 6000, 3000, Wave::Noise, 0.3f},
        {0.1f, 0.02f, 6000, 3000, Wave::Noise, 0.3f},
        {0.15f, 0.02f, 6000, 3000, Wave::Noise, 0.3f},
        {0.2f, 0.02f, 6000, 3000, Wave::Noise, 0.3f},
        {0.25f, 0.03f, 1200, 1200, Wave::Triangle, 0.3f}}},
      {"OfflineGetCoins",
       Arpeggio({kC6 + 9, kC6 + 7, kC6 + 4, kC6 + 2, kC6}, 0.06f, Wave::Triangle, 0.35f)},
      {"NoticeMissionCompleted",
       {{0, 0.3f, 1320, 1320, Wave::Sine, 0.35f}, {0.12f, 0.35f, 1760, 1760, Wave::Sine, 0.35f}}},
      {"ClaimReward", Join(Arpeggio({kE5, kG5, kC6, kE5 + 12}, 0.06f, Wave::Triangle, 0.4f),
                           {{0.24f, 0.25f, 3000, 3600, Wave::Sine, 0.15f}})},
      {"NewItems",
       {{0, 0.32f, 600, 1800, Wave::Triangle, 0.35f}, {0.05f, 0.3f, 900, 2700, Wave::Sine, 0.2f}}},
      {"FxHitEnemy",
       {{0, 0.03f, 2500, 1500, Wave::Noise, 0.3f}, {0, 0.04f, 320, 260, Wave::Sine, 0.3f}}},
      {"FxVirusEnemyExplode",
       {{0, 0.16f, 500, 80, Wave::Sine, 0.5f}, {0, 0.12f, 1800, 600, Wave::Noise, 0.25f}}},
      {"Shoot", {{0, 0.06f, 1400, 500, Wave::Square, 0.12f}}},
      {"FxRockEnemyExplode",
       {{0, 0.2f, 1200, 300, Wave::Noise, 0.45f}, {0, 0.15f, 130, 90, Wave::Sine, 0.4f}}},
      {"FxTrapEnemyExplode",
       {{0, 0.3f, 900, 200, Wave::Noise, 0.5f}, {0, 0.3f, 90, 40, Wave::Sine, 0.5f}}},
      {"FxBossEnemyExplode",
       {{0, 0.7f, 700, 120, Wave::Noise, 0.55f},
        {0, 0.7f, 70, 30, Wave::Sine, 0.6f},
        {0.15f, 0.4f, 400, 100, Wave::Noise, 0.3f}}},
      {"FxRocketExplode",
       {{0, 0.25f, 1100, 250, Wave::Noise, 0.45f}, {0, 0.22f, 150, 50, Wave::Sine, 0.45f}}},
      {"LastwaveWarning",
       {{0, 0.12f, 880, 880, Wave::Square, 0.15f},
        {0.15f, 0.12f, 660, 660, Wave::Square, 0.15f},
        {0.3f, 0.12f, 880, 880, Wave::Square, 0.15f},
        {0.45f, 0.12f, 660, 660, Wave::Square, 0.15f}}},
      {"UpgradeKnife",
       {{0, 0.4f, 2000, 2400, Wave::Sine, 0.3f},
        {0, 0.35f, 3000, 3100, Wave::Sine, 0.18f},
        {0, 0.05f, 7000, 4000, Wave::Noise, 0.2f}}},
      {"RedPackWheel",
       Arpeggio({kC5, kC5 + 2, kE5, kG5, kG5 + 2, kC6}, 0.07f, Wave::Triangle, 0.4f)},
  };
  return cues;
}

// The loop: four bars of C, Am, F and G.
Recipe Music(float beatSeconds, bool beat) {
  constexpr int kRoots[] = {kC5 - 24, kC5 - 27, kC5 - 31, kC5 - 29};  // C3 A2 F2 G2
  // Semitones from each bar's root to its third: 3 makes the A chord minor, 4 makes the others
  // major.
  constexpr int kThirds[] = {4, 3, 4, 4};
  // One note per beat, four per bar, so the 16 entries cover the four bars exactly.
  constexpr int kTune[] = {kE5,     kG5, kC6, kG5, kE5,     kG5 + 2, kG5,     kE5,
                           kC5 + 2, kE5, kG5, kE5, kC5 + 2, kE5,     kC5 + 2, kC5 - 3};
  Recipe recipe;
  for (int bar = 0; bar < 4; ++bar) {
    const float at = static_cast<float>(bar) * 4.0f * beatSeconds;
    const int root = kRoots[bar];
    // Bass on the first and third beat, each note held for just under two beats so that it ends
    // before the next.
    for (int b = 0; b < 4; b += 2) {
      recipe.push_back({at + static_cast<float>(b) * beatSeconds, beatSeconds * 1.9f, Note(root),
                        Note(root), Wave::Triangle, 0.32f});
    }
    // The pad is the bar's triad an octave above the bass: root, third and fifth (12 + 7 = 19). In
    // the second bar the root is -24, which gives -12, -9 and -5, or A3, C4 and E4.
    for (const int step : {12, 12 + kThirds[bar], 19}) {
      recipe.push_back(
          {at, beatSeconds * 4.0f, Note(root + step), Note(root + step), Wave::Sine, 0.07f});
    }
    for (int i = 0; i < 4; ++i) {
      const int n = kTune[(bar * 4 + i) % 16];
      recipe.push_back({at + static_cast<float>(i) * beatSeconds, beatSeconds * 0.9f, Note(n),
                        Note(n), Wave::Triangle, 0.16f});
    }
    if (beat) {
      // Eight half-beats to a bar: a tick of noise on each, and a low falling thump on the even
      // ones, which are the beats themselves.
      for (int e = 0; e < 8; ++e) {
        const float t = at + static_cast<float>(e) * beatSeconds * 0.5f;
        recipe.push_back({t, 0.03f, 8000, 6000, Wave::Noise, 0.06f});
        if (e % 2 == 0) recipe.push_back({t, 0.12f, 110, 45, Wave::Sine, 0.35f});
      }
    }
  }
  return recipe;
}

// Four bars of four beats. This must agree with the layout in Music, because Render wraps whatever
// lies beyond this length back onto the start. The calm loop lasts 16 * 0.625 = 10 s.
float MusicSeconds(float beatSeconds) { return 16.0f * beatSeconds; }

// A small deterministic noise source: the same sounds on every run.
struct Noise {
  // Must not be zero: the shifts and xors in Next would then return zero for ever.
  std::uint32_t state = 0x2545f491u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Voices are added on top of each other, so their order matters only to noise voices, which draw
// one after another from the same source. Without `loop`, whatever runs past `seconds` is cut off.
// A length of zero gives an empty result, which SdlMixerAudio::ChunkOf takes as nothing to play.
std::vector<short> Render(const Recipe& recipe, float seconds, int rate, bool loop) {
  const auto length = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  std::vector<float> mix(length, 0.0f);
  Noise noise;
  for (const Voice& v : recipe) {
    const auto first = static_cast<std::size_t>(v.start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(v.seconds * static_cast<float>(rate));
    float phase = 0.0f;
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
      // A looped clip wraps its last notes round to its start, so the seam is not heard.
      std::size_t at = first + i;
      if (at >= length) {
        if (!loop) break;
        at %= length;
      }
      const float t = static_cast<float>(i) / static_cast<float>(count);
      // The glide covers equal musical intervals in equal times. From 400 to 1200 Hz it passes
      // about 693 Hz halfway, not 800.
      const float hz = v.hz0 * std::pow(v.hz1 / v.hz0, t);
      // The phase, in cycles, is summed step by step because the pitch changes; working it out
      // from time and the current pitch would make the wave jump. Dropping the whole cycles keeps
      // the float precise in long voices.
      phase += hz / static_cast<float>(rate);
      phase -= std::floor(phase);
      float sample = 0.0f;
      switch (v.wave) {
        case Wave::Sine:
          sample = std::sin(2.0f * std::numbers::pi_v<float> * phase);
          break;
        case Wave::Triangle:
          sample = 4.0f * std::abs(phase - 0.5f) - 1.0f;
          break;
        case Wave::Square:
          sample = phase < 0.5f ? 1.0f : -1.0f;
          break;
        case Wave::Noise: {
          // One-pole low-pass at the voice's pitch: hiss for high, rumble for low.
          const float k =
              1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
          // `low` moves the fraction k towards each new random value. At 22050 Hz a corner of 4000
          // Hz gives k of about 0.68, one of 120 Hz only about 0.03, hence the slow rumble.
          low += k * (noise.Next() - low);
          sample = low * 1.5f;
          break;
        }
      }
      const float seconds_in = static_cast<float>(i) / static_cast<float>(rate);
      // The rise takes 4 ms whatever the voice's length, about 88 samples at 22050 Hz. It starts
      // from zero, so a wave that begins at its peak, like the triangle, does not click.
      const float attack = std::min(1.0f, seconds_in / 0.004f);
      // Falls with the square of the time left: a quarter of the level halfway through, almost
      // nothing at the end.
      const float decay = (1.0f - t) * (1.0f - t);
      mix[at] += sample * v.gain * attack * decay;
    }
  }
  std::vector<short> samples(length);
  for (std::size_t i = 0; i < length; ++i) {
    // A soft clip keeps loud overlaps from cracking.
    const float s = std::tanh(mix[i]);
    // tanh stays within -1 and 1, so the result never leaves -30000 to 30000 and fits a short. A
    // sum of 1.0 becomes about 22848.
    samples[i] = static_cast<short>(std::lround(s * 30000.0f));
  }
  return samples;
}

// The game's notes as plain decaying sine tones.
std::vector<short> Notes(const platform::AudioClip& clip, int rate) {
  Recipe recipe;
  float at = 0.0f;
  for (const float hz : clip.notesHz) {
    // Unlike in Arpeggio the notes do not overlap, so `at` ends up as the length of the whole
    // clip.
    recipe.push_back({at, clip.noteSeconds, hz, hz, Wave::Sine, 0.35f});
    at += clip.noteSeconds;
  }
  return Render(recipe, at, rate, false);
}

// 96 beats a minute, 0.625 s each; the speed-up has 144, about 0.417 s each.
constexpr float kCalmBeat = 60.0f / 96.0f;
constexpr float kSpeedUpBeat = kCalmBeat / 1.5f;

}  // namespace

// Has to name the same clips as the branches of SynthesiseClip. The two music names are tested
// apart because they are not in the cue table.
bool HasRecipe(const platform::AudioClip& clip) {
  return clip.name == "Background" || clip.name == "Background_SpeedUp" ||
         Cues().contains(clip.name);
}

std::vector<short> SynthesiseClip(const platform::AudioClip& clip, int sampleRate) {
  if (clip.name == "Background") {
    return Render(Music(kCalmBeat, false), MusicSeconds(kCalmBeat), sampleRate, true);
  }
  if (clip.name == "Background_SpeedUp") {
    return Render(Music(kSpeedUpBeat, true), MusicSeconds(kSpeedUpBeat), sampleRate, true);
  }
  const auto cue = Cues().find(clip.name);
  if (cue == Cues().end()) return Notes(clip, sampleRate);
  float seconds = 0.0f;
  // A cue lasts until its latest voice ends, which need not be the last one listed. BoxOpen has
  // voices ending at 0.14 and 0.06 + 0.12 = 0.18 s, so it lasts 0.18 s.
  for (const Voice& v : cue->second) seconds = std::max(seconds, v.start + v.seconds);
  return Render(cue->second, seconds, sampleRate, false);
}

}  // namespace frontend
