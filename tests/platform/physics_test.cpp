// Trigger physics: overlap geometry at edges and corners, box casts (from inside, past
// circles, rotated), circle overlaps, enter events and their changes during a listener, and
// query batches; the broad phase answers exactly what the plain scan answers, tagged queries
// see only their tag, and a step tests only the shapes near its listeners in the old order.
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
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

TEST_F(PhysicsTest, AQueryForAnotherTagThanItsBatchPlacesItsShapesAnew) {
  auto& enemy = Box({0, 5, 0}, {2, 2});
  enemy.node().SetTag("Enemy");
  auto& line = Box({3, 5, 0}, {2, 2});
  line.node().SetTag("DeathBox");
  const Physics2D::QueryBatch batch("Enemy");
  enemy.node().SetLocalPosition({0, 50, 0});
  line.node().SetLocalPosition({3, 50, 0});
  // The batch's tag: as placed when the batch began.
  auto hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, "Enemy");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &enemy);
  // Another tag, or none: where the shapes are now.
  EXPECT_FALSE(Physics2D::BoxCast({3, 0}, {1, 1}, 0, {0, 1}, 10, "DeathBox"));
  hit = Physics2D::BoxCast({3, 0}, {1, 1}, 0, {0, 1}, 60, "DeathBox");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &line);
  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCircle({0, 50}, 1.0f, found), 1u);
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

// Steps and queries look only at colliders whose node is active, a list kept as activity
// changes: every way a node comes and goes must reach it.
TEST_F(PhysicsTest, CollidersAreFoundExactlyWhileTheirNodesAreActive) {
  std::vector<Collider2D*> found;
  const auto overlaps = [&] {
    Physics2D::OverlapCircle({0, 0}, 0.5f, found);
    return found;
  };
  using List = std::vector<Collider2D*>;
  Node& parent = root->AddChild("parent");
  parent.SetActive(false);
  // Added to a node under an inactive parent, then the parent wakes.
  auto& under = parent.AddChild("under").Add<CircleCollider2D>();
  auto& first = Circle({0, 0, 0}, 1.0f);
  EXPECT_EQ(overlaps(), List{&first});
  parent.SetActive(true);
  EXPECT_EQ(overlaps(), (List{&under, &first}));
  // Moved under an inactive node and back: the order stays that of registration.
  Node& asleep = root->AddChild("asleep");
  asleep.SetActive(false);
  first.node().SetParent(asleep);
  EXPECT_EQ(overlaps(), List{&under});
  first.node().SetParent(*root);
  EXPECT_EQ(overlaps(), (List{&under, &first}));
  // Switched off and on by the flag alone, then destroyed with its parent.
  under.enabled = false;
  EXPECT_EQ(overlaps(), List{&first});
  under.enabled = true;
  parent.Destroy();
  EXPECT_EQ(overlaps(), List{&first});
  Node::FlushDestroyed();
  EXPECT_EQ(overlaps(), List{&first});
  auto& late = Circle({0, 0, 0}, 1.0f);
  Physics2D::QueryBatch batch;
  EXPECT_EQ(overlaps(), (List{&first, &late}));
}

// ---- The broad phase: batched queries go through the grid, plain ones scan. ----

struct Answer {
  Collider2D* collider = nullptr;
  float distance = -1.0f;
  std::vector<Collider2D*> overlaps;
  friend bool operator==(const Answer&, const Answer&) = default;
};

TEST_F(PhysicsTest, BatchedQueriesAnswerWhatThePlainScanAnswers) {
  // A field like the battle's and wider: circles, turned and scaled boxes, touching and
  // overlapping shapes, ties at equal distance, some switched off, two tags.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-12.0f, 12.0f);
  std::uniform_real_distribution<float> y(-20.0f, 20.0f);
  std::uniform_real_distribution<float> size(0.1f, 3.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  for (int i = 0; i < 300; ++i) {
    const char* tag = i % 3 == 0 ? "Enemy" : "Other";
    Collider2D& made = i % 2 == 0 ? static_cast<Collider2D&>(
                                        Circle({x(random), y(random), 0}, size(random) * 0.5f))
                                  : Box({x(random), y(random), 0}, {size(random), size(random)},
                                        i % 4 == 1 ? angle(random) : 0.0f);
    made.node().SetTag(tag);
    if (i % 17 == 0) made.enabled = false;
    if (i % 5 == 0) made.node().SetLocalScale({1.5f, 0.5f, 1});
  }
  // Exact ties: two equal circles side by side across one cast's path.
  Collider2D& first = Circle({30, 5, 0}, 1.0f);
  Circle({30, 5, 0}, 1.0f);

  std::vector<std::pair<Vec2, Vec2>> casts;  // origin, direction
  for (int i = 0; i < 400; ++i) {
    casts.push_back({{x(random), y(random)}, {std::sin(angle(random)), std::cos(angle(random))}});
  }
  casts.push_back({{30, 0}, {0, 1}});
  auto ask = [&](const char* tag) {
    std::vector<Answer> answers;
    std::vector<Collider2D*> found;
    for (const auto& [origin, direction] : casts) {
      Answer answer;
      if (auto hit = Physics2D::BoxCast(origin, {0.5f, 0.25f}, 90, direction, 6.0f, tag)) {
        answer.collider = hit->collider;
        answer.distance = hit->distance;
      }
      Physics2D::OverlapCircle(origin, 1.5f, found, tag);
      answer.overlaps = found;
      answers.push_back(answer);
    }
    return answers;
  };
  auto compare = [&](const char* tag, bool countTests) {
    SCOPED_TRACE(tag);
    const std::vector<Answer> plain = ask(tag);
    const std::uint64_t before = Physics2D::ShapesTested();
    std::vector<Answer> batched;
    {
      const Physics2D::QueryBatch batch;
      batched = ask(tag);
    }
    const std::uint64_t tested = Physics2D::ShapesTested() - before;
    EXPECT_EQ(batched, plain);
    // A batch that places only the tag's colliders answers the same.
    std::vector<Answer> tagged;
    {
      const Physics2D::QueryBatch batch(tag);
      tagged = ask(tag);
    }
    EXPECT_EQ(tagged, plain);
    // The tie goes to the collider registered first.
    EXPECT_EQ(batched.back().collider, *tag ? nullptr : &first);
    // The grid spares most tests: the plain scan tests every live shape of the tag twice
    // per cast (the cast and the overlap).
    if (countTests) {
      EXPECT_LT(tested, plain.size() * 2 * 300 / 10);
    }
  };
  compare("", true);
  compare("Enemy", true);
  // A shape far from the others stretches the grid's cells: slower, never different.
  Box({400, -300, 0}, {2, 2});
  compare("", false);
}

TEST_F(PhysicsTest, ACastForATagIsNeitherStoppedNorServedByOtherTags) {
  Collider2D& line = Box({0, 2, 0}, {10, 0.3f});
  line.node().SetTag("DeathBox");
  Collider2D& enemy = Circle({0, 4, 0}, 0.5f);
  enemy.node().SetTag("Enemy");
  Collider2D& other = Circle({3, 3, 0}, 0.5f);
  other.node().SetTag("Other");
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "batched" : "plain");
    std::unique_ptr<Physics2D::QueryBatch> batch;
    if (batched) batch = std::make_unique<Physics2D::QueryBatch>();
    auto any = Physics2D::BoxCast({0, 0}, {0.3f, 0.3f}, 0, {0, 1}, 10);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider, &line);
    auto tagged = Physics2D::BoxCast({0, 0}, {0.3f, 0.3f}, 0, {0, 1}, 10, "Enemy");
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->collider, &enemy);
    EXPECT_NEAR(tagged->distance, 3.35f, 1e-4f);
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.3f, 0.3f}, 0, {0, 1}, 10, "Nobody"));
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCircle({1, 3}, 3.0f, found), 3u);
    EXPECT_EQ(Physics2D::OverlapCircle({1, 3}, 3.0f, found, "Other"), 1u);
    EXPECT_EQ(found.front(), &other);
  }
}

TEST_F(PhysicsTest, AStepTestsOnlyTheShapesNearItsListenersAndKeepsTheEventOrder) {
  std::vector<std::string> events;
  auto listen = [&](Collider2D& collider, std::string name) {
    collider.onTriggerEnter = [&events, name](Collider2D& other) {
      events.push_back(name + "<" + other.node().name());
    };
  };
  // A field of 400 quiet shapes, and two listening lines with shapes on them.
  for (int i = 0; i < 400; ++i) Circle({(i % 20) * 3.0f - 30, (i / 20) * 3.0f + 10, 0}, 0.5f);
  Collider2D& low = Box({0, 0, 0}, {20, 0.3f});
  low.node().SetName("low");
  listen(low, "low");
  Collider2D& high = Box({0, -5, 0}, {20, 0.3f});
  high.node().SetName("high");
  listen(high, "high");
  for (int i = 0; i < 3; ++i) {
    Collider2D& on = Circle({i * 2.0f - 2, 0, 0}, 0.4f);
    on.node().SetName("on" + std::to_string(i));
  }
  Collider2D& both = Box({5, -2.5f, 0}, {0.5f, 6});  // meets both lines
  both.node().SetName("both");
  listen(both, "both");

  const std::uint64_t before = Physics2D::ShapesTested();
  Physics2D::Step();
  // All pairs would be about 400 x 400 / 2; the lines only meet the shapes near them.
  EXPECT_LT(Physics2D::ShapesTested() - before, 40u);
  // The events of the pairs in registration order, each to both sides that listen.
  EXPECT_EQ(events, (std::vector<std::string>{"low<on0", "low<on1", "low<on2", "low<both",
                                               "both<low", "high<both", "both<high"}));
  events.clear();
  Physics2D::Step();
  EXPECT_TRUE(events.empty());
}

}  // namespace
