// Node tree: transforms, activity and behaviour lifecycle, deferred destruction, search.
#include "platform/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"

namespace {

using platform::FrameLoop;
using platform::Node;
using platform::Vec3;

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override { FrameLoop::Reset(); }
};

struct Probe : platform::Behaviour {
  std::vector<std::string>* log;
  explicit Probe(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("awake"); }
  void OnEnable() override { log->push_back("enable"); }
  void Start() override { log->push_back("start"); }
  void Update() override { log->push_back("update"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

platform::Routine Tick(int& ticks) {
  for (;;) {
    ++ticks;
    co_await platform::NextFrame{};
  }
}

TEST_F(NodeTest, WorldTransformComposesScaleRotationAndPosition) {
  Node root("root");
  root.SetLocalPosition({10, 0, 0});
  root.SetLocalScale({2, 2, 1});
  Node& child = root.AddChild("child");
  child.SetLocalPosition({1, 1, 0});
  EXPECT_EQ(child.position(), (Vec3{12, 2, 0}));
  child.SetPosition({14, 0, 0});
  EXPECT_EQ(child.localPosition(), (Vec3{2, 0, 0}));
  root.SetLocalRotation(90.0f);
  EXPECT_NEAR(child.position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(child.position().y, 4.0f, 1e-4f);

  Node other("other");
  other.SetLocalPosition({-5, 0, 0});
  child.SetParent(other, true);  // keeps its world position
  EXPECT_NEAR(child.position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(child.position().y, 4.0f, 1e-4f);
  EXPECT_EQ(root.childCount(), 0u);
}

// World values read for sibling after sibling reuse their parent's frame: every change above
// them (a move, a scale, a new parent, a freed parent) must show at once.
TEST_F(NodeTest, WorldValuesFollowEveryChangeAboveTheNodesAskedAbout) {
  Node grand("grand");
  grand.SetLocalPosition({100, 0, 0});
  Node& parent = grand.AddChild("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  Node& a = parent.AddChild("a");
  a.SetLocalPosition({1, 0, 0});
  Node& b = parent.AddChild("b");
  Node& c = b.AddChild("c");
  c.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(a.position(), (Vec3{112, 0, 0}));
  b.SetPosition({120, 0, 0});
  EXPECT_EQ(b.localPosition(), (Vec3{5, 0, 0}));
  grand.SetLocalPosition({200, 0, 0});
  EXPECT_EQ(a.position(), (Vec3{212, 0, 0}));
  parent.SetLocalScale({3, 3, 1});
  EXPECT_EQ(a.position(), (Vec3{213, 0, 0}));
  b.SetLocalPosition({0, 5, 0});  // a sibling with children moves: a stays
  EXPECT_EQ(a.position(), (Vec3{213, 0, 0}));
  EXPECT_EQ(c.position(), (Vec3{213, 15, 0}));
  EXPECT_EQ(a.position(), (Vec3{213, 0, 0}));
  grand.SetLocalRotation(180.0f);
  EXPECT_NEAR(a.position().x, 187.0f, 1e-4f);
  grand.SetLocalRotation(0.0f);

  Node other("other");
  other.SetLocalPosition({-50, 0, 0});
  parent.SetParent(other);
  EXPECT_EQ(a.position(), (Vec3{-37, 0, 0}));

  // A parent that lost its children and moved, then gained one.
  auto lone = parent.DetachFromParent();
  a.position();
  auto detached = a.DetachFromParent();
  lone->SetLocalPosition({1000, 0, 0});
  Node& again = lone->AddChild(std::move(detached));
  EXPECT_EQ(again.position(), (Vec3{1003, 0, 0}));

  // A freed parent whose address a new one may take.
  for (int round = 0; round < 4; ++round) {
    auto temporary = std::make_unique<Node>("temporary");
    temporary->SetLocalPosition({static_cast<float>(round), 0, 0});
    Node& leaf = temporary->AddChild("leaf");
    EXPECT_EQ(leaf.position(), (Vec3{static_cast<float>(round), 0, 0}));
  }
}

TEST_F(NodeTest, BehaviourLifecycleFollowsActivityAndDestruction) {
  std::vector<std::string> log;
  Node root("root");
  Node& child = root.AddChild("child");
  child.Add<Probe>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
  FrameLoop::Step(0.1f);
  FrameLoop::Step(0.1f);
  root.SetActive(false);  // the parent hides the child
  FrameLoop::Step(0.1f);
  root.SetActive(true);
  child.Destroy();
  EXPECT_EQ(root.childCount(), 0u);
  FrameLoop::Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update", "update",
                                           "disable", "enable", "disable", "destroy"}));
}

TEST_F(NodeTest, AwakeWaitsUntilTheNodeIsFirstActive) {
  std::vector<std::string> log;
  {
    Node node("n");
    node.SetActive(false);
    node.Add<Probe>(&log);
    EXPECT_TRUE(log.empty());  // can be configured before it wakes
    node.SetActive(true);
    node.SetActive(false);
    node.SetActive(true);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "disable", "enable", "disable",
                                           "destroy"}));
  log.clear();
  {
    Node never("never");
    never.SetActive(false);
    never.Add<Probe>(&log);
  }
  EXPECT_TRUE(log.empty());  // never woke, so never destroyed either
}

TEST_F(NodeTest, RoutinesStopWhenTheirNodeIsDeactivatedOrDestroyed) {
  struct Owner : platform::Behaviour {};
  Node node("n");
  auto& owner = node.Add<Owner>();
  int ticks = 0;
  owner.StartCoroutine(Tick(ticks));
  FrameLoop::Step(0.1f);
  node.SetActive(false);
  FrameLoop::Step(0.1f);
  EXPECT_EQ(ticks, 2);
  node.SetActive(true);
  owner.StartCoroutine(Tick(ticks));
  node.Destroy();  // a root: only marks it
  FrameLoop::Step(0.1f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(owner.StartCoroutine(Tick(ticks)), platform::RoutineHandle{});
}

TEST_F(NodeTest, FindSearchesTheSubtreeByNameAndComponentsByType) {
  struct Marker : platform::Component {};
  Node root("root");
  Node& a = root.AddChild("a");
  Node& b = a.AddChild("buyCarButton");
  b.Add<Marker>();
  EXPECT_EQ(root.Find("buyCarButton"), &b);
  EXPECT_EQ(root.Find("missing"), nullptr);
  EXPECT_NE(root.GetInChildren<Marker>(), nullptr);
  a.SetActive(false);
  EXPECT_EQ(root.GetInChildren<Marker>(), nullptr);
  EXPECT_NE(root.GetInChildren<Marker>(true), nullptr);
}

TEST_F(NodeTest, SiblingOrderCanBeChanged) {
  Node root("root");
  Node& a = root.AddChild("a");
  Node& b = root.AddChild("b");
  Node& c = root.AddChild("c");
  a.SetAsLastSibling();
  EXPECT_EQ(root.child(2), &a);
  c.SetAsFirstSibling();
  EXPECT_EQ(root.child(0), &c);
  EXPECT_EQ(b.siblingIndex(), 1);
}

}  // namespace
