// The game's UTC time: the wall clock, but never behind the latest time the game has seen,
// which the save keeps. While the wall clock is behind (set back), the game's time goes on
// from the latest time seen at the pace of real time; so setting the clock back and forward
// again pays no time away twice, and every timed feature counts only time really passed.
#pragma once

#include "platform/clock.h"

struct GameClock {
  // The save key of the latest time seen (a UTC time text).
  static constexpr const char* kLatestKey = "PlayerTimeSeen";

  // The game's time now; the latest time seen moves with it.
  static platform::UtcTime Now();
  // Takes the latest time a former run saw from the save: the saved latest time, or the
  // last-online time of a save from before it was kept, whichever is later. Runs in
  // PlayerData::Load.
  static void Load();
  // Writes the latest time seen when it moved on by a second or more since it was written.
  // Called with every time stamp the game saves and at pause and quit.
  static void Save();
  // Back to no time seen, for tearing a game down.
  static void Reset();
};
