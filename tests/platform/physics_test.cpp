// Trigger physics: overlap geometry at edges and corners, box casts (from inside, past
// circles, rotated), circle overlaps, enter events and their changes during a listener, and
// query batches.
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "support/allocation_counter.h"

namespace {

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider2D;
using platform::FrameLoop;
using platform::Node;
using platform::Physics2D;
using platform::Vec2;
using platform::Vec3;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override {
    root.reset();
    FrameLoop::Reset();
  }

  BoxCollider2D& Box(Vec3 at, Vec2 size, float degrees = 0.0f) {
    Node& node = root->AddChild("box");
    node.SetLocalPosition(at);
    node.SetLocalRotation(degrees);
    auto& box = node.Add<BoxCollider2D>();
    box.size = size;
    return box;
  }
  CircleCollider2D& Circle(Vec3 at, float radius) {
    Node& node = root->AddChild("circle");
    node.SetLocalPosition(at);
    auto& circle = node.Add<CircleCollider2D>();
    circle.radius = radius;
    return circle;
  }

  std::unique_ptr<Node> root = std::make_unique<Node>("root");
};

TEST_F(PhysicsTest, OverlapCircleCountsEdgesAndCornersAndSkipsWhatIsOff) {
  auto& edge = Box({2, 0, 0}, {2, 2});        // left edge at x = 1
  auto& corner = Box({-2, -2, 0}, {2, 2});    // corner at (-1, -1), √2 from the origin
  auto& farBox = Box({0, 5, 0}, {2, 2});      // bottom edge at y = 4
  auto& touching = Circle({0, -3, 0}, 2.0f);  // reaches y = -1
  auto& hidden = Box({0, 0, 0}, {1, 1});
  hidden.node().SetActive(false);
  auto& disabled = Circle({0, 0, 0}, 1.0f);
  disabled.enabled = false;

  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f, found), 2u);
  EXPECT_EQ(found, (std::vector<Collider2D*>{&edge, &touching}));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.41f, found), 2u);  // just short of the corner
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, std::sqrt(2.0f), found), 3u);
  EXPECT_EQ(found, (std::vector<Collider2D*>{&edge, &corner, &touching}));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3.99f, found), 3u);  // not yet the far box
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 4.0f, found), 4u);
  EXPECT_EQ(found.back(), &touching);
  EXPECT_NE(std::find(found.begin(), found.end(), &farBox), found.end());
}

TEST_F(PhysicsTest, BoxCastFindsTheFirstShapeAlongItsPath) {
  struct Case {
    const char* name;
    Vec2 origin;
    Vec2 size;
    float angle;
    Vec2 direction;
    float distance;
    float expected;  // < 0: no hit
  };
  // One target: a 2 x 2 box centred at (0, 5), so its bottom edge is at y = 4.
  const Case cases[] = {
      {"straight up", {0, 0}, {1, 1}, 0, {0, 1}, 10, 3.5f},
      {"ends exactly on the edge", {0, 0}, {1, 1}, 0, {0, 1}, 3.5f, 3.5f},
      {"stops short", {0, 0}, {1, 1}, 0, {0, 1}, 3.4f, -1},
      {"starts inside", {0, 4.5f}, {1, 1}, 0, {0, 1}, 1, 0},
      {"starts touching", {0, 3.5f}, {1, 1}, 0, {0, 1}, 0, 0},
      {"corner to corner", {-1.5f, 3.5f}, {1, 1}, 0, {0, 1}, 0.1f, 0},
      {"passes beside", {1.6f, 0}, {1, 1}, 0, {0, 1}, 10, -1},
      {"grazes the side", {1.5f, 0}, {1, 1}, 0, {0, 1}, 10, 3.5f},
      {"away from it", {0, 0}, {1, 1}, 0, {0, -1}, 10, -1},
      {"unnormalised direction", {0, 0}, {1, 1}, 0, {0, 20}, 10, 3.5f},
      {"rotated 90: the long side is across", {0, 0}, {0.5f, 3}, 90, {0, 1}, 10, 3.75f},
      {"diagonal", {-4, 1}, {0.2f, 0.2f}, 0, {1, 1}, 10, std::sqrt(2.0f) * 2.9f},
  };
  Box({0, 5, 0}, {2, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics2D::BoxCast(c.origin, c.size, c.angle, c.direction, c.distance);
    if (c.expected < 0) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.expected, 1e-3f);
  }
}

TEST_F(PhysicsTest, BoxCastAgainstCirclesAndRotatedBoxesTakesTheNearest) {
  auto& circle = Circle({0, 5, 0}, 1.0f);
  auto& diamond = Box({3, 5, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)}, 45);  // corner at y = 4
  // Straight at the circle: its bottom is at y = 4, the box top at 0.5.
  auto hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &circle);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hit->centroid.y, 3.5f, 1e-3f);
  // Off centre, the box's top corner meets the round side, later than the flat top would.
  hit = Physics2D::BoxCast({-1.0f, 0}, {1, 1}, 0, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f - std::sqrt(0.75f), 1e-3f);
  // Tangent to the circle, and beside it by a hair.
  EXPECT_NEAR(Physics2D::BoxCast({-1.5f, 0}, {1, 1}, 0, {0, 1}, 10)->distance, 4.5f, 1e-2f);
  EXPECT_FALSE(Physics2D::BoxCast({-1.51f, 0}, {1, 1}, 0, {0, 1}, 10));
  // The diamond's lowest corner at (3, 4).
  hit = Physics2D::BoxCast({3, 0}, {0.2f, 0.2f}, 0, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &diamond);
  EXPECT_NEAR(hit->distance, 3.9f, 1e-3f);
  // A cast starting inside the circle.
  hit = Physics2D::BoxCast({0, 5}, {0.1f, 0.1f}, 0, {0, 1}, 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->distance, 0.0f);
  // A nearer box in front of both wins; inactive and disabled ones are not there.
  auto& nearer = Box({0, 2, 0}, {1, 1});
  hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &nearer);
  nearer.node().SetActive(false);
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10)->collider, &circle);
  circle.enabled = false;
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10));
}

TEST_F(PhysicsTest, ShapesFollowTheirNodesScaleRotationAndOffset) {
  Node& parent = root->AddChild("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  Node& child = parent.AddChild("child");
  auto& box = child.Add<BoxCollider2D>();
  box.size = {1, 1};
  box.offset = {0, 1};  // two units above the node once scaled
  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCircle({10, 2}, 0.1f, found), 1u);
  EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 0.9f, found), 0u);  // scaled box reaches y = 1
  EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1.0f, found), 1u);
  parent.SetLocalRotation(90);  // the offset now points left
  EXPECT_EQ(Physics2D::OverlapCircle({8, 0}, 0.1f, found), 1u);
  EXPECT_EQ(Physics2D::OverlapCircle({10, 2}, 0.1f, found), 0u);
}

TEST_F(PhysicsTest, EnterEventsComeOnceForEachNewContactOnBothSides) {
  std::vector<std::string> log;
  auto& mover = Circle({0, 5, 0}, 0.5f);
  mover.node().SetTag("Enemy");
  auto& line = Box({0, 0, 0}, {10, 1});
  line.node().SetTag("DeathBox");
  Circle({3, 5, 0}, 0.5f).node().SetTag("Silent");  // no listener, meets nothing
  mover.onTriggerEnter = [&](Collider2D& other) { log.push_back("mover:" + other.node().tag()); };
  line.onTriggerEnter = [&](Collider2D& other) { log.push_back("line:" + other.node().tag()); };

  FrameLoop::Step(0.016f);
  EXPECT_TRUE(log.empty());
  mover.node().SetLocalPosition({0, 1, 0});  // touches the top edge (y = 0.5)
  FrameLoop::Step(0.016f);
  FrameLoop::Step(0.016f);  // still in contact: no second event
  EXPECT_EQ(log, (std::vector<std::string>{"mover:DeathBox", "line:Enemy"}));
  // Leaving and coming back is a new contact; so is reappearing after deactivation (a pool).
  mover.node().SetLocalPosition({0, 3, 0});
  FrameLoop::Step(0.016f);
  mover.node().SetLocalPosition({0, 0, 0});
  FrameLoop::Step(0.016f);
  mover.node().SetActive(false);
  FrameLoop::Step(0.016f);
  mover.node().SetActive(true);
  FrameLoop::Step(0.016f);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsTest, AListenerMayDeactivateOrDestroyColliders) {
  // The first enemy is destroyed by its own event, before the line hears of it: the line
  // never does, and the second enemy's events still come.
  auto& first = Circle({-2, 0, 0}, 0.5f);
  auto& line = Box({0, 0, 0}, {10, 1});
  auto& second = Circle({2, 0, 0}, 0.5f);
  int lineHeard = 0;
  int secondHeard = 0;
  line.onTriggerEnter = [&](Collider2D&) { ++lineHeard; };
  first.onTriggerEnter = [&](Collider2D&) { first.node().Destroy(); };
  second.onTriggerEnter = [&](Collider2D&) {
    ++secondHeard;
    second.node().SetActive(false);  // back to its pool
  };
  FrameLoop::Step(0.016f);
  EXPECT_EQ(lineHeard, 1);  // the second enemy only
  EXPECT_EQ(secondHeard, 1);
  EXPECT_EQ(Physics2D::Count(), 2u);  // the destroyed one is gone with its node
  FrameLoop::Step(0.016f);
  EXPECT_EQ(lineHeard, 1);
}

TEST_F(PhysicsTest, ColliderFreedBetweenStepsLeavesNoStaleContact) {
  auto& line = Box({0, 0, 0}, {10, 1});
  int heard = 0;
  line.onTriggerEnter = [&](Collider2D&) { ++heard; };
  auto enemy = std::make_unique<Node>("enemy");
  enemy->Add<CircleCollider2D>();
  FrameLoop::Step(0.016f);
  enemy.reset();
  auto again = std::make_unique<Node>("again");  // may reuse the freed address
  again->Add<CircleCollider2D>();
  FrameLoop::Step(0.016f);
  EXPECT_EQ(heard, 2);
}

TEST_F(PhysicsTest, AQueryBatchReadsShapesPlacedOnceAndDropsWhatGoes) {
  auto& moving = Box({0, 5, 0}, {2, 2});  // bottom edge at y = 4
  auto& leaving = Circle({4, 5, 0}, 0.5f);
  auto& freed = Box({-4, 5, 0}, {2, 2});
  {
    const Physics2D::QueryBatch batch;
    // Moved after the batch began: found where it stood then.
    moving.node().SetLocalPosition({0, 50, 0});
    auto hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &moving);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
    // Switched off or freed meanwhile: never found.
    leaving.node().SetActive(false);
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCircle({4, 5}, 1.0f, found), 0u);
    freed.node().Destroy();
    Node::FlushDestroyed();
    EXPECT_FALSE(Physics2D::BoxCast({-4, 0}, {1, 1}, 0, {0, 1}, 10));
    {
      const Physics2D::QueryBatch inner;  // joins the open batch
      EXPECT_TRUE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10));
    }
    EXPECT_TRUE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10));
  }
  // Without a batch every query places the colliders anew.
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10));
  EXPECT_TRUE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 60));
}

TEST_F(PhysicsTest, SteadyStepsAndQueriesAllocateNothing) {
  auto& line = Box({0, 0, 0}, {10, 1});
  line.onTriggerEnter = [](Collider2D&) {};
  std::vector<CircleCollider2D*> enemies;
  for (int i = 0; i < 30; ++i) enemies.push_back(&Circle({i * 0.3f - 4.5f, 3, 0}, 0.3f));
  std::vector<Collider2D*> found;
  found.reserve(64);
  auto frame = [&](int i) {
    for (auto* enemy : enemies)
      enemy->node().SetLocalPosition({enemy->node().localPosition().x, 3.0f - 0.1f * (i % 40), 0});
    FrameLoop::Step(0.016f);
    Physics2D::BoxCast({0, -5}, {0.2f, 0.4f}, 90, {0, 1}, 0.3f);
    Physics2D::OverlapCircle({0, 1}, 2.0f, found);
  };
  for (int i = 0; i < 80; ++i) frame(i);  // warm: every contact list at its largest
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 80; ++i) frame(i);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
