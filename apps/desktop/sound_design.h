// The program's own sounds: a short recipe of voices (tone glides, soft noise) for every
// sound cue the game names, and the two music loops, rendered to 16-bit mono samples once
// when a clip is first prepared. A clip without a recipe plays its notes.
#pragma once

#include <vector>

#include "platform/audio.h"

namespace frontend {

// The samples of `clip` at `sampleRate`.
std::vector<short> SynthesiseClip(const platform::AudioClip& clip, int sampleRate);

// Whether `name` (a sound or music name of the game) has a recipe of its own.
bool HasRecipe(const platform::AudioClip& clip);

}  // namespace frontend
