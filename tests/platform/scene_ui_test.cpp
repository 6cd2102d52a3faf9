// Scenes by name (synchronous and background loads, persistent roots, start-up hook), the
// pointer queue and interface clicks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"

namespace {

using platform::FrameLoop;
using platform::Input;
using platform::SceneManager;

class SceneTest : public ::testing::Test {
 protected:
  // Scenes, input and the frame loop are all reached through static calls, so what one test leaves
  // could show up in the next. The reset runs on both sides, which also covers tests of other
  // fixtures.
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override { FrameLoop::Reset(); }
};

TEST_F(SceneTest, SynchronousLoadRunsTheStartupHookOnceAndReplacesTheScene) {
  std::vector<std::string> log;
  // The hook and both builders hold the test's log by reference, and the order of its entries is
  // what the test checks at the end.
  SceneManager::SetStartupHook([&] { log.push_back("hook"); });
  SceneManager::Register("A", [&](platform::Scene& s) {
    log.push_back("build A");
    s.world().AddChild("thing");
  });
  SceneManager::Register("B", [&](platform::Scene&) { log.push_back("build B"); });
  SceneManager::LoadScene("A");
  ASSERT_NE(SceneManager::active(), nullptr);
  // No frame has been stepped, so the builder must have filled the new scene's world before
  // LoadScene returned.
  EXPECT_NE(SceneManager::active()->world().Find("thing"), nullptr);
  SceneManager::LoadScene("B");
  EXPECT_EQ(SceneManager::active()->name(), "B");
  EXPECT_EQ(log, (std::vector<std::string>{"hook", "build A", "build B"}));
  // An unknown name must be refused before the current scene is given up, which the next line
  // checks.
  EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
  EXPECT_EQ(SceneManager::active()->name(), "B");
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  SceneManager::Register("A", [](platform::Scene&) {});
  SceneManager::Register("B", [](platform::Scene&) {});
  SceneManager::LoadScene("A");
  auto load = SceneManager::LoadSceneAsync("B");
  // Set before the first step, because a load left free to activate could switch scenes during the
  // loop below.
  load->allowSceneActivation = false;
  float last = 0.0f;
  // More steps than the load needs, so that it comes to rest at 0.9, the value it holds while
  // activation is withheld. Progress may stand still between frames but not go back.
  for (int i = 0; i < 10; ++i) {
    FrameLoop::Step(0.016f);
    EXPECT_GE(load->progress, last);
    last = load->progress;
  }
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(SceneManager::active()->name(), "A");
  load->allowSceneActivation = true;
  FrameLoop::Step(0.016f);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(SceneManager::active()->name(), "B");
}

struct Loader : platform::Behaviour {
  bool* resumed;
  explicit Loader(bool* r) : resumed(r) {}
  // After LoadScene the routine still reads the member resumed through this, so the behaviour's
  // memory has to last until the routine next suspends, even though its scene has been replaced.
  // The bool it points to belongs to the test and outlives both scenes.
  platform::Routine LoadNext() {
    co_await platform::NextFrame{};
    SceneManager::LoadScene("B");  // destroys this behaviour's scene while it runs
    *resumed = true;
    co_await platform::NextFrame{};
    *resumed = false;  // never reached: the routine ended with its scene
  }
};

TEST_F(SceneTest, ARoutineOfTheOldSceneCanLoadTheNextOneSafely) {
  bool resumed = false;
  SceneManager::Register("A", [&](platform::Scene& s) {
    auto& loader = s.world().AddChild("loader").Add<Loader>(&resumed);
    loader.StartCoroutine(loader.LoadNext());
  });
  SceneManager::Register("B", [](platform::Scene&) {});
  SceneManager::LoadScene("A");
  // One step is enough to reach the load. The others give the routine its chance to be resumed
  // wrongly, which would set the flag back to false and fail the check below.
  for (int i = 0; i < 4; ++i) FrameLoop::Step(0.016f);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(SceneManager::active()->name(), "B");
}

TEST_F(SceneTest, PersistentRootsSurviveLoads) {
  SceneManager::Register("A", [](platform::Scene&) {});
  // Added before any scene exists. The second load then replaces a scene with another of the same
  // name, which must not touch the persistent canvas either.
  SceneManager::persistentCanvas().AddChild("overlay");
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("A");
  EXPECT_NE(SceneManager::persistentCanvas().Find("overlay"), nullptr);
}

TEST_F(SceneTest, PressAndReleaseLandInSeparateFrames) {
  // Both events wait in the queue before a single frame runs. Handled in one frame, the pointer
  // would be down and up at once and code that asks whether it is held would miss the tap.
  Input::QueuePress({10, 10});
  Input::QueueRelease({10, 10});
  FrameLoop::Step(0.016f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  FrameLoop::Step(0.016f);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  // The up edge lasts one frame, and an empty queue must not repeat it.
  FrameLoop::Step(0.016f);
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(SceneTest, EachBackKeyPressIsSeenInOneFrame) {
  Input::QueueBack();
  Input::QueueBack();
  FrameLoop::Step(0.016f);
  EXPECT_TRUE(Input::GetBackDown());
  FrameLoop::Step(0.016f);
  EXPECT_TRUE(Input::GetBackDown()) << "the second press gets its own frame";
  FrameLoop::Step(0.016f);
  EXPECT_FALSE(Input::GetBackDown());
}

TEST_F(SceneTest, ClicksGoToTheTopmostInteractableWidget) {
  int clicks = 0;
  SceneManager::Register("A", [&](platform::Scene& s) {
    auto& button = s.canvas().AddChild("buyCarButton");
    button.SetSize({200, 100});
    button.Add<platform::Image>();
    button.Add<platform::Button>().onClick.AddListener([&] { ++clicks; });
    auto& label = button.AddChild("label");  // not a raycast target: clicks pass through
    label.Add<platform::Text>().text = "购买";
  });
  SceneManager::LoadScene("A");
  // The middle of the 720 x 1280 screen, where a node with no position of its own sits. The 200 x
  // 100 button spans 260 to 460 across, so the tap at 360 + 150 = 510 misses it.
  const platform::Vec2 centre{360, 640};
  // Two steps, because the press and the release each take a frame and the click is complete only
  // after the second.
  auto tap = [](platform::Vec2 at) {
    Input::QueuePress(at);
    Input::QueueRelease(at);
    FrameLoop::Step(0.016f);
    FrameLoop::Step(0.016f);
  };
  tap(centre);
  EXPECT_EQ(clicks, 1);
  tap({360 + 150, 640});  // outside the button
  EXPECT_EQ(clicks, 1);

  // A full-screen blocker on top takes the touch.
  auto& blocker = SceneManager::active()->canvas().AddChild("blocker");
  blocker.SetSize({720, 1280});
  blocker.Add<platform::Image>();
  // A move without a press: the pointer counts as over a widget as soon as a frame has handled its
  // position.
  Input::QueueMove(centre);
  FrameLoop::Step(0.016f);
  EXPECT_TRUE(platform::UiEvents::IsPointerOverWidget());
  tap(centre);
  EXPECT_EQ(clicks, 1);
  // The blocker stays on top with its image, but no longer stops the touch, so the button beneath
  // gets it again.
  blocker.Get<platform::Image>()->raycastTarget = false;
  tap(centre);
  EXPECT_EQ(clicks, 2);

  auto* button = SceneManager::active()->canvas().Find("buyCarButton");
  button->Get<platform::Button>()->interactable = false;
  // Click goes straight to the node with no pointer involved, and its answer says whether the
  // button took it. The refused click must not reach the listener, hence 3 clicks at the end and
  // not 4.
  EXPECT_FALSE(platform::UiEvents::Click(*button));
  button->Get<platform::Button>()->interactable = true;
  EXPECT_TRUE(platform::UiEvents::Click(*button));
  EXPECT_EQ(clicks, 3);
}

// One walk of the canvases answers what UiEvents answers point by point: covers, groups that
// pass touches through or switch buttons off, hidden subtrees, the persistent canvas on top.
TEST_F(SceneTest, RaycastTargetsAnswerAsTheWalkForEachQuestionDoes) {
  using platform::Node;
  std::vector<Node*> widgets;
  // The image makes the node something a touch can land on, and the optional button something that
  // can answer it. Nodes are listed in the order they are made, and the comparisons below go
  // through all of them.
  const auto widget = [&](Node& parent, const char* name, platform::Vec3 at, platform::Vec2 size,
                          bool button) -> Node& {
    Node& node = parent.AddChild(name);
    node.SetLocalPosition(at);
    node.SetSize(size);
    node.Add<platform::Image>();
    if (button) node.Add<platform::Button>();
    widgets.push_back(&node);
    return node;
  };
  SceneManager::Register("A", [&](platform::Scene& s) {
    Node& canvas = s.canvas();
    // Each place tests one rule. "cover" is added after "covered" and lies over its centre.
    // "underPass" inherits its parent group's refusal of raycasts. "hidden" is large enough to
    // cover "open", but it is inactive and so must not.
    widget(canvas, "open", {-200, 0, 0}, {100, 100}, true);
    widget(canvas, "covered", {0, 0, 0}, {100, 100}, true);
    widget(canvas, "cover", {0, 0, 0}, {60, 60}, false);
    Node& pass = widget(canvas, "passThrough", {200, 0, 0}, {150, 150}, false);
    pass.Add<platform::CanvasGroup>().blocksRaycasts = false;
    widget(pass, "underPass", {0, 0, 0}, {50, 50}, true);
    Node& off = canvas.AddChild("offGroup");
    off.Add<platform::CanvasGroup>().interactable = false;
    widget(off, "switchedOff", {0, 300, 0}, {100, 100}, true);
    Node& hidden = widget(canvas, "hidden", {-200, 0, 0}, {300, 300}, false);
    widget(hidden, "hiddenButton", {0, 0, 0}, {40, 40}, true);
    hidden.SetActive(false);
  });
  SceneManager::LoadScene("A");
  // Placed where "switchedOff" is, so that the centre of that button is answered by the persistent
  // canvas.
  widget(SceneManager::persistentCanvas(), "persistentOver", {0, 300, 0}, {80, 80}, true);

  // Built once everything is in place, since its answers come from one walk of the canvases.
  const platform::RaycastTargets targets;
  for (Node* node : widgets) {
    SCOPED_TRACE(node->name());
    EXPECT_EQ(targets.IsReachable(*node), platform::UiEvents::IsReachable(*node));
    const platform::Vec2 centre = node->worldRect().center;
    EXPECT_EQ(targets.At(centre), platform::UiEvents::RaycastTarget(centre));
  }
  std::vector<std::string> reachable;
  for (Node* node : widgets) {
    if (targets.IsReachable(*node)) reachable.push_back(node->name());
  }
  // A fixed list besides the comparison: two implementations that agree on a wrong answer would
  // still fail here. "cover" and "passThrough" are absent because they have no button.
  EXPECT_EQ(reachable, (std::vector<std::string>{"open", "persistentOver"}));
  // The persistent canvas outlives the scene, so the widget is taken away by hand.
  SceneManager::persistentCanvas().Find("persistentOver")->Destroy();
}

}  // namespace
