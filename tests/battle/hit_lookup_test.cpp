// How a bullet reaches the enemy behind a collider: on the collider's node or an ancestor.
#include <gtest/gtest.h>

#include "battle/IHit.h"
#include "platform/frame_loop.h"
#include "platform/node.h"
#include "platform/physics.h"

namespace {

struct Target : platform::Behaviour, IHit {
  double taken = 0;
  void OnHit(double damage, int) override { taken += damage; }
};

TEST(HitLookupTest, FindsTheIHitOnTheColliderNodeOrItsAncestors) {
  platform::Node enemy("enemy");
  auto& target = enemy.Add<Target>();
  auto& own = enemy.Add<platform::CircleCollider2D>();
  auto& body = enemy.AddChild("body").Add<platform::BoxCollider2D>();
  platform::Node wall("wall");
  auto& plain = wall.Add<platform::BoxCollider2D>();

  EXPECT_EQ(HitOf(own), &target);
  EXPECT_EQ(HitOf(body), &target);
  EXPECT_EQ(HitOf(plain), nullptr);
  HitOf(body)->OnHit(2.5, 0);
  EXPECT_EQ(target.taken, 2.5);
  platform::FrameLoop::Reset();
}

}  // namespace
