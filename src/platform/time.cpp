// Clock state of the frame loop.
#include "platform/time.h"

#include <algorithm>

namespace platform {
namespace {

// Keeps the frame loop's clocks in one shared state. BeginFrame advances it, the getters return
// the same values until the next frame, and Reset restores the starting values. FixedTick holds
// its own remainder and takes only the step length from Time.
struct ClockState {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float smoothDelta = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  std::int64_t frames = 0;
  float scale = 1.0f;
  int targetFrameRate = 60;
};

ClockState g_clock;

// Weight of the newest frame in the smoothed frame time.
constexpr float kSmoothing = 0.2f;

}  // namespace

float Time::deltaTime() { return g_clock.delta; }
float Time::unscaledDeltaTime() { return g_clock.unscaledDelta; }
float Time::smoothDeltaTime() { return g_clock.smoothDelta; }
double Time::time() { return g_clock.time; }
double Time::unscaledTime() { return g_clock.unscaledTime; }
std::int64_t Time::frameCount() { return g_clock.frames; }
float Time::timeScale() { return g_clock.scale; }
void Time::SetTimeScale(float scale) { g_clock.scale = std::max(0.0f, scale); }
int Time::targetFrameRate() { return g_clock.targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) {
  g_clock.targetFrameRate = std::max(1, framesPerSecond);
}

void Time::BeginFrame(float unscaledSeconds) {
  const float real = std::max(0.0f, unscaledSeconds);
  g_clock.unscaledDelta = real;
  g_clock.delta = real * g_clock.scale;
  // The first frame seeds the average, so it does not climb from zero. Later frames move it a
  // fifth of the way: 0.010 followed by a 0.020 frame gives 0.012.
  g_clock.smoothDelta =
      g_clock.frames == 0
          ? g_clock.delta
          : g_clock.smoothDelta + (g_clock.delta - g_clock.smoothDelta) * kSmoothing;
  g_clock.time += g_clock.delta;
  g_clock.unscaledTime += real;
  ++g_clock.frames;
}

void Time::Reset() { g_clock = ClockState{}; }

}  // namespace platform

namespace platform {

int FixedTick::Consume(float seconds) {
  pending_ += std::max(0.0f, seconds);
  int ticks = 0;
  // A call with 0.04 on an empty remainder yields two ticks and leaves about 0.0066 for the next
  // call.
  while (pending_ >= Time::fixedDeltaTime) {
    pending_ -= Time::fixedDeltaTime;
    ++ticks;
  }
  return ticks;
}

}  // namespace platform
