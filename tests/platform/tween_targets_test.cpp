// Asking about a target's tweens through the table of targets: with thousands of targets
// (the table grows and its entries collide) and tweens ending, being killed and started
// again in any order, Kill and IsTweening answer as a scan of every tween would.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/tween.h"

namespace {

using platform::FrameLoop;
using platform::Tweens;

TEST(TweenTargets, KillAndIsTweeningStayExactThroughGrowthAndChurn) {
  FrameLoop::Reset();
  constexpr int kTargets = 1500;
  std::vector<int> targets(kTargets);  // their addresses are the targets
  std::vector<int> running(kTargets, 0);
  std::mt19937 random(11);
  auto start = [&](int t) {
    Tweens::Value(0, 1, 0.5f + 0.001f * static_cast<float>(t % 7), [](float) {})
        .SetTarget(&targets[t]);
    ++running[t];
  };
  for (int t = 0; t < kTargets; ++t) {
    start(t);
    if (t % 3 == 0) start(t);  // two tweens on some targets
  }
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 200; ++i) {
      const int t = static_cast<int>(random() % kTargets);
      if (random() % 2) {
        EXPECT_EQ(Tweens::Kill(&targets[t]), running[t]);
        running[t] = 0;
      } else {
        start(t);
      }
    }
    // Every target without a tween (cheap to ask), and a sample of those with one.
    int asked = 0;
    for (int t = 0; t < kTargets; ++t) {
      if (running[t] > 0 && (t % 16 != round % 16 || ++asked > 40)) continue;
      ASSERT_EQ(Tweens::IsTweening(&targets[t]), running[t] > 0) << "round " << round << " " << t;
    }
    if (round == 10) {
      // Every tween runs out: nothing is left to find.
      for (int frame = 0; frame < 40; ++frame) FrameLoop::Step(0.05f);
      std::fill(running.begin(), running.end(), 0);
    }
  }
  FrameLoop::Reset();
}

}  // namespace
