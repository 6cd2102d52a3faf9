// The game clocks of one frame loop: scaled and unscaled time, smoothed frame time, time
// scale, frame count and target frame rate. The frame loop advances them; the game reads them.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
  // Step of the fixed tick that physics-like movement uses (bullets).
  static constexpr float fixedDeltaTime = 0.0167f;

  static float deltaTime();          // scaled time of this frame
  static float unscaledDeltaTime();  // real time of this frame
  static float smoothDeltaTime();    // scaled, smoothed over recent frames
  static double time();              // scaled seconds since the loop started
  static double unscaledTime();      // real seconds since the loop started
  static std::int64_t frameCount();  // frames stepped so far

  static float timeScale();
  static void SetTimeScale(float scale);  // negative scales count as 0

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Called by the frame loop at the start of each frame with the real frame time.
  static void BeginFrame(float unscaledSeconds);
  static void Reset();
};

}  // namespace platform

namespace platform {

// Turns variable frame times into whole fixed ticks of Time::fixedDeltaTime, keeping the rest.
class FixedTick {
 public:
  // Adds `seconds` and returns how many fixed ticks are now due.
  int Consume(float seconds);
  float pending() const { return pending_; }

 private:
  float pending_ = 0.0f;
};

}  // namespace platform
