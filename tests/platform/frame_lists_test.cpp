// The frame loop's kept lists: only active, enabled behaviours with the phase's hook are
// visited, in creation order, with the old rules for changes made during a pass; and the
// kept active-in-hierarchy flag follows every change that moves it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/node.h"

namespace {

using platform::Behaviours;
using platform::FrameLoop;
using platform::Node;

class FrameListsTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override {
    root.reset();
    FrameLoop::Reset();
  }
  std::unique_ptr<Node> root = std::make_unique<Node>("root");
};

// Logs its Start and Update under its name; may act on another behaviour when updated.
struct Logger : platform::Behaviour {
  Logger(std::vector<std::string>& into, std::string called)
      : log(into), name(std::move(called)) {}
  void Start() override { log.push_back(name + ".start"); }
  void Update() override {
    log.push_back(name);
    if (onUpdate) onUpdate();
  }
  std::vector<std::string>& log;
  std::string name;
  std::function<void()> onUpdate;
};

// Has a Start but neither update hook.
struct StartOnly : platform::Behaviour {
  explicit StartOnly(int& counter) : starts(counter) {}
  void Start() override { ++starts; }
  int& starts;
};

struct LateLogger : platform::Behaviour {
  explicit LateLogger(int& counter) : lates(counter) {}
  void LateUpdate() override { ++lates; }
  int& lates;
};

// A manager built on its own, as tests and tools do, was never counted: ending it must not
// count off one that lives on a node (the count sizes the kept lists).
TEST_F(FrameListsTest, ABehaviourNeverOnANodeLeavesTheCountAlone) {
  const std::size_t before = Behaviours::Count();
  int starts = 0;
  { StartOnly loose(starts); }
  EXPECT_EQ(Behaviours::Count(), before);
  root->AddChild("starter").Add<StartOnly>(starts);
  EXPECT_EQ(Behaviours::Count(), before + 1);
}

TEST_F(FrameListsTest, IdleAndHooklessBehavioursAreNotVisited) {
  const std::size_t updateBefore = Behaviours::UpdateListed();
  const std::size_t lateBefore = Behaviours::LateUpdateListed();
  // A pool's idle copies: inactive nodes, never listed however many there are.
  std::vector<std::string> log;
  Node& pool = root->AddChild("pool");
  for (int i = 0; i < 50; ++i) {
    Node& copy = pool.AddChild("copy");
    copy.SetActive(false);
    copy.Add<Logger>(log, "copy");
  }
  EXPECT_EQ(Behaviours::UpdateListed(), updateBefore);
  int starts = 0;
  int lates = 0;
  root->AddChild("starter").Add<StartOnly>(starts);
  root->AddChild("late").Add<LateLogger>(lates);
  FrameLoop::Step(0.016f);
  FrameLoop::Step(0.016f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(lates, 2);
  EXPECT_TRUE(log.empty());
  // The start-only behaviour dropped out after its first pass; the late one stays listed for
  // its late phase only.
  EXPECT_EQ(Behaviours::UpdateListed(), updateBefore);
  EXPECT_EQ(Behaviours::LateUpdateListed(), lateBefore + 1);
  // Waking a copy lists it; a disabled behaviour is not listed.
  pool.child(3)->SetActive(true);
  FrameLoop::Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"copy.start", "copy"}));
  pool.child(3)->Get<Logger>()->SetEnabled(false);
  EXPECT_EQ(Behaviours::UpdateListed(), updateBefore);
}

TEST_F(FrameListsTest, APassKeepsCreationOrderAndTheRulesForChangesMadeDuringIt) {
  std::vector<std::string> log;
  auto& a = root->AddChild("a").Add<Logger>(log, "a");
  Node& bNode = root->AddChild("b");
  bNode.SetActive(false);
  bNode.Add<Logger>(log, "b");
  auto& c = root->AddChild("c").Add<Logger>(log, "c");
  Node& dNode = root->AddChild("d");
  dNode.Add<Logger>(log, "d");
  FrameLoop::Step(0.016f);
  log.clear();
  // During a's update: b (made earlier, inactive) wakes, d goes and a new behaviour is made.
  // b comes later in creation order, so it runs in this pass; the new one waits a frame.
  a.onUpdate = [&] {
    bNode.SetActive(true);
    dNode.SetActive(false);
    root->AddChild("e").Add<Logger>(log, "e");
    a.onUpdate = nullptr;
  };
  FrameLoop::Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b.start", "b", "c"}));
  log.clear();
  // c destroys a (earlier) and itself in its update: the pass goes on without them.
  c.onUpdate = [&] {
    a.node().Destroy();
    c.node().Destroy();
  };
  FrameLoop::Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "e.start", "e"}));
  log.clear();
  FrameLoop::Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "e"}));
}

TEST_F(FrameListsTest, ActiveInHierarchyFollowsParentsMovesAndDestruction) {
  Node& parent = root->AddChild("parent");
  Node& child = parent.AddChild("child");
  Node& grandchild = child.AddChild("grandchild");
  auto off = std::make_unique<Node>("off");
  off->SetActive(false);
  EXPECT_TRUE(grandchild.activeInHierarchy());
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(grandchild.activeInHierarchy());
  // A node that is off itself stays off when its parent comes back.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_FALSE(grandchild.activeInHierarchy());
  child.SetActive(true);
  EXPECT_TRUE(grandchild.activeInHierarchy());
  // Moved under an inactive root and back.
  grandchild.SetParent(*off);
  EXPECT_FALSE(grandchild.activeInHierarchy());
  grandchild.SetParent(child);
  EXPECT_TRUE(grandchild.activeInHierarchy());
  // Detached: a root of its own, active by itself.
  auto detached = grandchild.DetachFromParent();
  EXPECT_TRUE(detached->activeInHierarchy());
  child.AddChild(std::move(detached));
  // Destroyed: off at once, with its subtree.
  child.Destroy();
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(child.child(0)->activeInHierarchy());
  EXPECT_TRUE(parent.activeInHierarchy());
  Node::FlushDestroyed();
}

}  // namespace
