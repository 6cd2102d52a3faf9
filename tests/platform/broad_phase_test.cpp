// The physics broad phase: queries inside a batch (through the grid) answer exactly what the
// plain scan over every collider answers, casts and overlaps for one tag see only that tag,
// and a step tests only the shapes near its listeners while its events keep their order.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/node.h"
#include "platform/physics.h"

namespace {

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider2D;
using platform::FrameLoop;
using platform::Node;
using platform::Physics2D;
using platform::Vec2;
using platform::Vec3;

class BroadPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override {
    root.reset();
    FrameLoop::Reset();
  }

  Collider2D& Box(Vec3 at, Vec2 size, float degrees = 0.0f, const char* tag = "") {
    Node& node = root->AddChild("box");
    node.SetTag(tag);
    node.SetLocalPosition(at);
    node.SetLocalRotation(degrees);
    auto& box = node.Add<BoxCollider2D>();
    box.size = size;
    return box;
  }
  Collider2D& Circle(Vec3 at, float radius, const char* tag = "") {
    Node& node = root->AddChild("circle");
    node.SetTag(tag);
    node.SetLocalPosition(at);
    auto& circle = node.Add<CircleCollider2D>();
    circle.radius = radius;
    return circle;
  }

  std::unique_ptr<Node> root = std::make_unique<Node>("root");
};

struct Answer {
  Collider2D* collider = nullptr;
  float distance = -1.0f;
  std::vector<Collider2D*> overlaps;
  friend bool operator==(const Answer&, const Answer&) = default;
};

TEST_F(BroadPhaseTest, BatchedQueriesAnswerWhatThePlainScanAnswers) {
  // A field like the battle's and wider: circles, turned and scaled boxes, touching and
  // overlapping shapes, ties at equal distance, some switched off, two tags.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-12.0f, 12.0f);
  std::uniform_real_distribution<float> y(-20.0f, 20.0f);
  std::uniform_real_distribution<float> size(0.1f, 3.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  for (int i = 0; i < 300; ++i) {
    const char* tag = i % 3 == 0 ? "Enemy" : "Other";
    Collider2D& made = i % 2 == 0 ? Circle({x(random), y(random), 0}, size(random) * 0.5f, tag)
                                  : Box({x(random), y(random), 0}, {size(random), size(random)},
                                        i % 4 == 1 ? angle(random) : 0.0f, tag);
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
    // The tie goes to the collider registered first.
    EXPECT_EQ(batched.back().collider, *tag ? nullptr : &first);
    // The grid spares most tests: the plain scan tests every live shape of the tag twice
    // per cast (the cast and the overlap).
    if (countTests) EXPECT_LT(tested, plain.size() * 2 * 300 / 10);
  };
  compare("", true);
  compare("Enemy", true);
  // A shape far from the others stretches the grid's cells: slower, never different.
  Box({400, -300, 0}, {2, 2});
  compare("", false);
}

TEST_F(BroadPhaseTest, ACastForATagIsNeitherStoppedNorServedByOtherTags) {
  Collider2D& line = Box({0, 2, 0}, {10, 0.3f}, 0, "DeathBox");
  Collider2D& enemy = Circle({0, 4, 0}, 0.5f, "Enemy");
  Collider2D& other = Circle({3, 3, 0}, 0.5f, "Other");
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

TEST_F(BroadPhaseTest, AStepTestsOnlyTheShapesNearItsListenersAndKeepsTheEventOrder) {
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
