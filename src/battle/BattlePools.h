// The copies the battle's pools need, worked out from the design data when a wave level
// starts, so that no pool grows while it is fought: bullets for the fans of the cars in the
// shooting line at the fastest fire the speed-up allows, their muzzle flashes, and the hit
// flashes, explosions and damage texts of hits on up to the cap of enemies at once; and that
// many copies of every enemy variant the wave level's sub-waves may draw, with their breaks.
#pragma once

#include <cstddef>

struct BattlePools {
  // Prewarms every pool for `enemiesOnScreen` enemies alive at once (the wave level's cap);
  // returns the copies created. Does nothing without a pool manager, a board or the data.
  static std::size_t Prepare(int enemiesOnScreen);
};
