// The edges of the battle area that enemies and bullets use, the shooting-row height
// enemies aim for, and the battle's tags.
#include <gtest/gtest.h>

#include "battle/TagEnums.h"
#include "board/GameManager.h"
#include "core/ArgumentOutOfRangeException.h"
#include "platform/frame_loop.h"

namespace {

// Sets the reach of the view by hand on a bare board, probes single coordinates against it, then
// reads the aiming point before and after a death line is attached. No frame is stepped, as the
// answers depend only on the fields set here.
TEST(BattleAreaTest, EdgesOfTheViewAndTheShootingRowHeight) {
  platform::Node root("root");
  auto& board = root.Add<GameManager>();
  board.XPosition_Range_Camera = 6.0f;
  board.YPosition_Range_Camera = 10.0f;
  struct Case {
    float at;
    bool left, right, down, hittable;
  };
  // The left edge itself still counts as inside: -6 is not out, -6.01 is. Only the top limits
  // hits, so -10.01 can be hit while 10 cannot.
  for (const Case c :
       {Case{0, false, false, false, true}, Case{-6, false, false, false, true},
        Case{-6.01f, true, false, false, true}, Case{6.01f, false, true, false, true},
        Case{-10.01f, true, false, true, true}, Case{10, false, true, false, false},
        Case{9.99f, false, true, false, true}}) {
    EXPECT_EQ(board.IsOutSiteLeft(c.at), c.left) << c.at;
    EXPECT_EQ(board.IsOutSiteRight(c.at), c.right) << c.at;
    EXPECT_EQ(board.IsOutSiteDown(c.at), c.down) << c.at;
    EXPECT_EQ(board.IsActiveGetHit(c.at), c.hittable) << c.at;
  }
  EXPECT_EQ(board.GetTransformStartPosition(), (platform::Vec3{0, 1.5f, 0}));
  platform::Node& line = root.AddChild("DeathLine");
  line.SetPosition({0.5f, -4.0f, 2.0f});
  board.trigger_collider_box_death = &line;
  // With a line the height is the line's own plus 1.5, here -4 + 1.5 = -2.5, and its depth of 2 is
  // dropped.
  EXPECT_EQ(board.GetTransformStartPosition(), (platform::Vec3{0.5f, -2.5f, 0}));
  EXPECT_EQ(board.GetTransformStartPosition1(), (platform::Vec3{0.5f, -4.0f, 0}));
  board.invincibleTime = 0.0f;
  EXPECT_FALSE(board.isInvincible());
  board.invincibleTime = 0.01f;
  EXPECT_TRUE(board.isInvincible());
  platform::FrameLoop::Reset();
}

TEST(BattleAreaTest, TagsOfTheBattle) {
  EXPECT_EQ(TagEnums::TagKey(TagEnums::TagId::Enemy), "Enemy");
  EXPECT_EQ(TagEnums::TagKey(TagEnums::TagId::DeathBox), "DeathBox");
  // The value 2 belongs to no tag with a key, and the lookup must throw rather than return one.
  EXPECT_THROW(TagEnums::TagKey(static_cast<TagEnums::TagId>(2)), ArgumentOutOfRangeException);
}

}  // namespace
