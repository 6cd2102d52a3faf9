// Start-up: singletons, the start scene's wait, scene switching with and without the
// loading overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameInstance.h"
#include "core/LoadingManager.h"
#include "core/Singleton.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

using platform::FrameLoop;
using platform::SceneManager;

// Tests watch Scene-Dev through two fields that its builder writes: the load time in devLoadedAt
// and a "load" entry in log. A negative devLoadedAt means the scene has not been built yet.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    SceneManager::Register("Scene-Init", [](platform::Scene&) {});
    // The builder captures this, so it has to be registered anew for each test: gtest makes a new
    // fixture object per test, and an older lambda would write into a destroyed one.
    SceneManager::Register("Scene-Dev", [this](platform::Scene&) {
      devLoadedAt = platform::Time::time();
      log.push_back("load");
    });
  }
  void TearDown() override { FrameLoop::Reset(); }
  static void RunFor(double seconds) {
    // The end is fixed before the first step, and whole frames run until it is reached, so the run
    // may overshoot by part of a frame.
    const double end = platform::Time::time() + seconds;
    while (platform::Time::time() < end) FrameLoop::Step(1.0f / 60.0f);
  }
  std::vector<std::string> log;
  double devLoadedAt = -1.0;
};

struct Manager : Singleton<Manager> {
  int* destroyCount = nullptr;
  // The counter has no fallback: a test must set destroyCount before this hook can run, because
  // the default null is dereferenced.
  void OnSingletonDestroy() override { ++*destroyCount; }
};

TEST_F(StartupTest, ASecondSingletonDestroysItselfAndTheFirstUnregistersOnDestroy) {
  SceneManager::LoadScene("Scene-Init");
  int destroyed = 0;
  auto& scene = *SceneManager::active();
  auto& first = scene.world().AddChild("first").Add<Manager>();
  first.destroyCount = &destroyed;
  platform::Node& second = scene.world().AddChild("second");
  second.Add<Manager>();
  EXPECT_EQ(Manager::Instance, &first);
  // No frame has run since Add, so the duplicate must mark its node as destroyed while it is being
  // added.
  EXPECT_TRUE(second.destroyed());
  FrameLoop::Step(0.016f);
  EXPECT_EQ(Manager::InstanceAwake(), &first);

  // The next scene's manager takes over before the old one is freed.
  SceneManager::Register("Other",
                         [&](platform::Scene& s) { s.world().AddChild("m").Add<Manager>(); });
  SceneManager::LoadScene("Other");
  EXPECT_NE(Manager::Instance, &first);
  ASSERT_NE(Manager::Instance, nullptr);
  Manager* successor = Manager::Instance;
  // Both managers share one counter. It stays 0 when the replaced manager goes, and the final 1
  // therefore belongs to the successor alone.
  successor->destroyCount = &destroyed;
  FrameLoop::Step(0.016f);
  EXPECT_EQ(Manager::Instance, successor);
  EXPECT_EQ(destroyed, 0);  // only the registered instance runs its destroy hook
  // Scene-Init adds no manager, so nothing replaces the successor and Instance must fall back to
  // null.
  SceneManager::LoadScene("Scene-Init");
  FrameLoop::Step(0.016f);
  EXPECT_EQ(Manager::Instance, nullptr);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(StartupTest, WithoutAnOverlayLoadingIsSynchronousBeginLoadEnd) {
  SceneManager::LoadScene("Scene-Init");
  // No frame is stepped between this call and the checks, so all three entries must be logged
  // before ExecuteLoading returns.
  LoadingManagerExtension::ExecuteLoading(
      "Scene-Dev", [this] { log.push_back("begin"); }, [this] { log.push_back("end"); });
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "load", "end"}));
  EXPECT_EQ(SceneManager::active()->name(), "Scene-Dev");
}

TEST_F(StartupTest, StartSceneWaitsFiveSecondsCyclingTheDotsWhenTheServerNeverAnswers) {
  SceneManager::Register("Start", [](platform::Scene& s) {
    platform::Node& label = s.canvas().AddChild("_Text");
    auto& text = label.Add<platform::Text>();
    auto& instance = s.world().AddChild("GameInstance").Add<GameInstance>();
    instance._Text = &text;
    // The exchange never completes, which leaves the time limit as the way out of the wait.
    instance.isStartupExchangeComplete = [] { return false; };
  });
  SceneManager::LoadScene("Start");
  auto* label = SceneManager::active()->canvas().Find("_Text")->Get<platform::Text>();
  std::vector<std::string> seen;
  while (devLoadedAt < 0 && platform::Time::time() < 10) {
    FrameLoop::Step(1.0f / 60.0f);
    // devLoadedAt is checked again because the step may just have switched scenes, and label
    // belongs to the old one. Only changes of text are recorded, not every frame.
    if (devLoadedAt < 0 && (seen.empty() || seen.back() != label->text))
      seen.push_back(label->text);
  }
  // The time is compared without subtracting a start, so the clock must stand at 0 when Start
  // loads. The tolerance is three frames of 1/60 s.
  EXPECT_NEAR(devLoadedAt, 5.0, 0.05);
  ASSERT_GE(seen.size(), 10u);
  EXPECT_EQ(seen[0], "加载中");
  EXPECT_EQ(seen[1], "加载中.");
  EXPECT_EQ(seen[2], "加载中..");
  EXPECT_EQ(seen[3], "加载中...");
  EXPECT_EQ(seen[4], "加载中");
}

TEST_F(StartupTest, StartSceneLoadsAsSoonAsTheServerIsReady) {
  bool ready = false;
  SceneManager::Register("Start", [&ready](platform::Scene& s) {
    auto& instance = s.world().AddChild("GameInstance").Add<GameInstance>();
    // The predicate reads ready by reference, so setting the local variable later is what ends the
    // wait.
    instance.isStartupExchangeComplete = [&ready] { return ready; };
  });
  SceneManager::LoadScene("Start");
  RunFor(1.2);
  ready = true;
  RunFor(0.6);
  EXPECT_GT(devLoadedAt, 1.2);
  EXPECT_LT(devLoadedAt, 1.8);
}

TEST_F(StartupTest, OverlayStaysOpaqueForOneSecondAfterAFastBackgroundLoad) {
  SceneManager::LoadScene("Scene-Init");
  LoadingManager& overlay = LoadingManager::Create();
  double beganAt = -1.0;
  double endedAt = -1.0;
  LoadingManagerExtension::ExecuteLoading(
      "Scene-Dev", [&] { beganAt = platform::Time::time(); },
      [&] { endedAt = platform::Time::time(); });
  float lastAlpha = 0.0f;
  // The limit of 5 s turns an end callback that never comes into failed checks instead of an
  // endless loop.
  while (endedAt < 0 && platform::Time::time() < 5) {
    FrameLoop::Step(1.0f / 60.0f);
    if (devLoadedAt < 0 && beganAt >= 0) {
      // Between the start of the background load and activation the overlay is opaque.
      EXPECT_FLOAT_EQ(overlay._CanvasGroup->alpha, 1.0f);
    }
    lastAlpha = overlay._CanvasGroup->alpha;
  }
  ASSERT_GT(beganAt, 0.15);  // after the fade in (about 0.2 s)
  EXPECT_GE(devLoadedAt - beganAt, 1.0);
  // The extra 0.1 s leaves six frames for the background load and the activation.
  EXPECT_LT(devLoadedAt - beganAt, 1.1);
  EXPECT_GT(endedAt, devLoadedAt);
  // lastAlpha was read after the frame in which the end callback ran, so the fade out must be
  // complete by then.
  EXPECT_FLOAT_EQ(lastAlpha, 0.0f);
  EXPECT_FALSE(overlay.node().activeSelf());
  EXPECT_EQ(LoadingManager::Instance, &overlay);  // survives the switch
}

TEST_F(StartupTest, RevealFadesTheOverlayAwayOverTheSceneUnderIt) {
  SceneManager::LoadScene("Scene-Dev");
  LoadingManager& overlay = LoadingManager::Create();
  overlay.Reveal();
  EXPECT_TRUE(overlay.node().activeSelf());
  // Reveal makes the overlay opaque at once, before any frame. The fade is then caught midway
  // after 0.1 s and finished by 0.4 s.
  EXPECT_FLOAT_EQ(overlay._CanvasGroup->alpha, 1.0f);
  RunFor(0.1);
  EXPECT_GT(overlay._CanvasGroup->alpha, 0.0f);
  EXPECT_LT(overlay._CanvasGroup->alpha, 1.0f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(overlay._CanvasGroup->alpha, 0.0f);
  EXPECT_FALSE(overlay.node().activeSelf());
}

}  // namespace
