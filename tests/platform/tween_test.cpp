// Tweens: values over time with eases, delays, loops, sequences, completion, and complete
// or kill by target.
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/node.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "support/allocation_counter.h"

namespace {

using platform::Ease;
using platform::FrameLoop;
using platform::Node;
using platform::Tweens;
using platform::Vec3;

// Each test starts and ends with a reset frame loop, so tweens and clock settings do not carry
// over. The yoyo test relies on this: it sets the time scale to zero and never puts it back
// itself.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override { FrameLoop::Reset(); }
  // With the default step, two frames make 0.1 s; the frame counts in the tests are durations
  // divided by 0.05.
  static void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(dt);
  }
};

TEST(Ease, EndpointsAndOvershoot) {
  // Both ends are pinned even for the curves that leave the 0 to 1 range in between, so overshoot
  // never shifts where a tween starts or lands.
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::InBack,
                 Ease::OutBounce, Ease::OutElastic, Ease::InOutSine}) {
    EXPECT_NEAR(platform::Evaluate(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(platform::Evaluate(e, 1.0f), 1.0f, 1e-5f);
  }
  EXPECT_GT(platform::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // pops past the end
  EXPECT_LT(platform::Evaluate(Ease::InBack, 0.3f), 0.0f);   // pulls back first
  EXPECT_FLOAT_EQ(platform::Evaluate(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(TweenTest, MoveReadsItsStartAfterTheDelayAndEndsExactly) {
  Node node("car");
  bool completed = false;
  Tweens::Move(node, {2, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([&] {
    completed = true;
  });
  node.SetPosition({1, 0, 0});  // moved before the delay ends: the tween starts from here
  Frames(2);                    // 0.1 s: delay over
  Frames(2);                    // half way
  // Four frames are 0.2 s, of which 0.1 s was delay, so half of the 0.2 s move has run: 1 + (2 -
  // 1) * 0.5 = 1.5. A start read at creation, x = 0, would give 1.0.
  EXPECT_NEAR(node.position().x, 1.5f, 1e-4f);
  Frames(2);
  EXPECT_EQ(node.position(), (Vec3{2, 0, 0}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, PunchAndShakeComeBackToTheStart) {
  Node node("fx");
  node.SetLocalScale({1, 1, 1});
  Tweens::PunchScale(node, {0.1f, 0.1f, 0.1f}, 0.2f);
  Tweens::ShakePosition(node, 0.3f, 0.5f);
  Frames(2);
  EXPECT_NE(node.localPosition(), (Vec3{0, 0, 0}));
  // Twelve frames in all make 0.6 s, longer than either effect. The comparisons below are exact,
  // so leftover rounding in scale or position would fail.
  Frames(10);
  EXPECT_EQ(node.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(node.localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, WidgetTweensFadeAndFill) {
  Node node("bar");
  auto& image = node.Add<platform::Image>();
  auto& group = node.Add<platform::CanvasGroup>();
  image.fillAmount = 0.0f;
  Tweens::Fill(image, 1.0f, 0.2f);
  Tweens::Fade(group, 0.0f, 0.1f);
  Frames(5);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(TweenTest, YoyoLoopsAndUnscaledUpdates) {
  float value = 0.0f;
  Tweens::Value(0.0f, 1.0f, 0.2f, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetLoops(2, platform::LoopType::Yoyo)
      .SetUpdate(true);
  // Scaled time now stands still, so the value can only advance through the unscaled clock chosen
  // by SetUpdate(true).
  platform::Time::SetTimeScale(0.0f);
  Frames(4);
  // The two loops are one pass out and one back, 0.2 s each: the value is 1 at 0.2 s, 0.5 at 0.3 s
  // and 0 again at 0.4 s.
  EXPECT_NEAR(value, 1.0f, 1e-4f);
  Frames(2);
  EXPECT_NEAR(value, 0.5f, 1e-4f);  // on the way back
  Frames(2);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallbacks) {
  Node a("a");
  Node b("b");
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  // Timeline: a scales from 0 to 0.2 s with b joined at 0, the interval lasts until 0.3 s, the
  // callback fires there, and the last scale runs until 0.5 s.
  seq.Append(Tweens::Scale(a, 1.3f, 0.2f).SetEase(Ease::Linear))
      .Join(Tweens::Scale(b, 2.0f, 0.1f).OnComplete([&] { log.push_back("b"); }))
      .AppendInterval(0.1f)
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(Tweens::Scale(a, 1.2f, 0.2f));
  seq.OnComplete([&] { log.push_back("done"); });
  Frames(2);  // 0.1 s
  EXPECT_EQ(b.localScale().x, 2.0f);
  // Half of the linear scale from 1 to 1.3 gives 1.15.
  EXPECT_NEAR(a.localScale().x, 1.15f, 1e-4f);
  Frames(4);  // 0.3 s: interval over
  EXPECT_EQ(log, (std::vector<std::string>{"b", "callback"}));
  Frames(4);
  EXPECT_NEAR(a.localScale().x, 1.2f, 1e-5f);
  EXPECT_EQ(log.back(), "done");
}

TEST_F(TweenTest, CompleteAndKillByTarget) {
  Node a("a");
  Node b("b");
  int completions = 0;
  Tweens::Move(a, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Move(b, {0, 5, 0}, 1.0f)).OnComplete([&] { ++completions; });
  EXPECT_EQ(Tweens::Complete(&a), 1);
  EXPECT_EQ(a.position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(completions, 1);
  // A sequence counts as b's tween: killing b stops the whole sequence without completing it.
  EXPECT_TRUE(Tweens::IsTweening(&b));
  EXPECT_EQ(Tweens::Kill(&b), 1);
  // 1.5 s outlasts both one-second moves, so a completion that slipped past the kill would be
  // counted here.
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(b.position(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, DestroyingTheTargetNodeKillsItsTweens) {
  Node root("root");
  Node& child = root.AddChild("child");
  auto& image = child.Add<platform::Image>();
  Tweens::Move(child, {1, 1, 0}, 1.0f);
  Tweens::Fade(image, 0.0f, 1.0f);
  // One tween targets the node and the other a component on it; both must be gone at once, before
  // another frame runs.
  child.Destroy();
  EXPECT_EQ(Tweens::Count(), 0u);
  Frames(3);  // nothing touches the freed node
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  Node node("n");
  int chained = 0;
  Tweens::Scale(node, 2.0f, 0.05f).OnComplete([&] {
    // The kill hits the target whose tween is completing at this moment, and the new tween starts
    // from inside the same callback; neither may disturb the update in progress.
    Tweens::Kill(&node);
    Tweens::Scale(node, 3.0f, 0.05f).OnComplete([&] { ++chained; });
  });
  Frames(4);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(node.localScale().x, 3.0f);
}

TEST_F(TweenTest, RepeatedTweensAllocateNothingOnceThePoolHasGrown) {
  Node node("car");
  auto& sprite = node.Add<platform::SpriteRenderer>();
  auto round = [&] {
    Tweens::Complete(&node);
    node.SetLocalScale({0.9f, 0.9f, 1.0f});
    Tweens::Scale(node, 1.0f, 0.1f).SetEase(Ease::OutBack);
    Tweens::ShakePosition(node, 0.1f, 0.2f);
    Tweens::Fade(sprite, 0.5f, 0.1f);
    Frames(3);
  };
  for (int i = 0; i < 5; ++i) round();  // the pool and the lists reach their size
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 50; ++i) round();
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(TweenTest, AHitThatRestartsAPunchAmongManyTweensIsExactAndAllocatesNothing) {
  Node enemy("enemy");
  std::vector<std::unique_ptr<Node>> texts;
  for (int i = 0; i < 200; ++i) texts.push_back(std::make_unique<Node>("text"));
  int next = 0;
  auto frame = [&] {
    for (int k = 0; k < 8; ++k) {
      // The ring of 200 nodes advances by 8 a frame, so a node comes round again after 25 frames,
      // or 1.25 s, well after its 0.3 s move has ended.
      Node& text = *texts[next++ % texts.size()];
      Tweens::Kill(&text);
      Tweens::Move(text, {0, 1, 0}, 0.3f);
    }
    for (int hit = 0; hit < 3; ++hit) {
      // Exactly one punch is running at each hit: the one from the previous hit, or for the first
      // hit the one started before the loop.
      EXPECT_EQ(Tweens::Kill(&enemy), 1);
      // A killed punch stops mid-swing, so the scale is put back before the next one starts.
      enemy.SetLocalScale({1, 1, 1});
      Tweens::PunchScale(enemy, {0.2f, 0.2f, 0}, 0.5f);
    }
    Frames(1);
  };
  Tweens::PunchScale(enemy, {0.2f, 0.2f, 0}, 0.5f);
  // 30 frames use 240 nodes, so every text has been a target once before allocations are counted.
  for (int i = 0; i < 30; ++i) frame();  // the pool and the lists reach their size
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(Tweens::IsTweening(&enemy));
  EXPECT_EQ(Tweens::Kill(&enemy), 1);
  EXPECT_FALSE(Tweens::IsTweening(&enemy));
  EXPECT_EQ(Tweens::Kill(&enemy), 0);
}

TEST_F(TweenTest, AHandleOfAFinishedTweenStaysHarmlessWhenItsRecordIsReused) {
  Node a("a");
  Node b("b");
  platform::Tween old = Tweens::Scale(a, 2.0f, 0.05f);
  Frames(2);
  EXPECT_FALSE(old.IsActive());
  platform::Tween reused = Tweens::Scale(b, 3.0f, 1.0f);  // takes the pooled record
  old.Kill();
  // If this reached the reused record, a 5 s delay would keep b from arriving at 3 within the 1.5
  // s stepped below.
  old.SetDelay(5.0f);
  EXPECT_TRUE(reused.IsActive());
  Frames(30);
  EXPECT_EQ(b.localScale().x, 3.0f);
}

}  // namespace
