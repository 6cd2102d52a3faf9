// Builds the sound player and the game's clips: a short tone of its own for every sound id
// and a looping tune for each music id, until the game has recorded sounds.
#pragma once

#include "platform/node.h"

struct SoundBuilder {
  // The sound player and its register under `parent`; before any manager that plays.
  static void Build(platform::Node& parent);
};
