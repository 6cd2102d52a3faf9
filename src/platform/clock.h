// Wall-clock time for the game: real by default, or a manual clock that tests and the
// headless host move by hand, so that time stamps and day changes are reproducible.
#pragma once

#include <chrono>

namespace platform {

using UtcTime = std::chrono::system_clock::time_point;

struct Clock {
  static UtcTime UtcNow();
  // Local time as the same kind of point, shifted by the local UTC offset.
  static UtcTime LocalNow();

  // Manual mode: the clock stands at `now` and moves only through Advance.
  static void SetManual(UtcTime now);
  static void Advance(std::chrono::duration<double> elapsed);
  // Local offset used in manual mode (the system's own offset otherwise).
  static void SetManualLocalOffset(std::chrono::seconds offset);
  static void UseSystem();
  static bool IsManual();
};

}  // namespace platform
