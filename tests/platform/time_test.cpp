// Frame clocks and the fixed tick.
#include "platform/time.h"

#include <gtest/gtest.h>

#include "platform/frame_loop.h"

namespace {

using platform::Time;

TEST(Time, ScaledAndUnscaledClocksAndSmoothing) {
  platform::FrameLoop::Reset();
  platform::FrameLoop::Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.1f);
  Time::SetTimeScale(0.5f);
  platform::FrameLoop::Step(0.2f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.2f);
  EXPECT_NEAR(Time::unscaledTime(), 0.3, 1e-6);
  Time::SetTimeScale(1.0f);
  platform::FrameLoop::Step(1.0f);
  // One long frame moves the smoothed time only part of the way.
  EXPECT_GT(Time::smoothDeltaTime(), 0.1f);
  EXPECT_LT(Time::smoothDeltaTime(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 3);
  Time::SetTimeScale(-2.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  platform::FrameLoop::Reset();
}

TEST(FixedTick, KeepsTheRemainderBetweenFrames) {
  platform::FixedTick tick;
  EXPECT_EQ(tick.Consume(0.01f), 0);
  EXPECT_EQ(tick.Consume(0.01f), 1);  // 0.02 s: one tick of 0.0167 s
  EXPECT_NEAR(tick.pending(), 0.02f - Time::fixedDeltaTime, 1e-6);
  EXPECT_EQ(tick.Consume(0.1f), 6);
  EXPECT_EQ(tick.Consume(-1.0f), 0);
}

}  // namespace
