// The trash bin stands beside the board, outside the touch area of every open cell: a car
// dropped anywhere on a cell goes to that cell and is never thrown away.
#include <gtest/gtest.h>

#include <set>

#include "board/GameManager.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "support/game_session.h"

namespace {

using platform::Vec3;
using testing_support::GameSession;

// Steps between sample points, in world units.
constexpr float kStep = 0.05f;

bool InBin(const GameManager& board, Vec3 p) {
  const platform::Rect bin = board.transform_delete->worldRect();
  return bin.Contains(p.XY());
}

TEST(DeleteHouse, NoOpenCellReachesIntoTheBin) {
  GameSession session({}, GameSession::Player::Returning);
  GameManager& board = *GameManager::Instance;
  std::set<int> sizes;
  for (int level = 1; level <= GameConfig::_MaxLevel; ++level) {
    PlayerData::Level = level;
    board.InstanceBase();
    if (!sizes.insert(board._MaxNodeActive).second) continue;
    const platform::Rect bin = board.transform_delete->worldRect();
    for (float x = bin.center.x - bin.size.x / 2; x <= bin.center.x + bin.size.x / 2; x += kStep) {
      for (float y = bin.center.y - bin.size.y / 2; y <= bin.center.y + bin.size.y / 2;
           y += kStep) {
        const int column = board.GetIndexXWithPositionX(x);
        const int row = board.GetIndexYWithPositionY(y);
        EXPECT_TRUE(board.IsOutOfGrid(column, row) || board.IsOutOfMaxBase(column, row))
            << "bin point (" << x << ", " << y << ") drops on cell (" << column << ", " << row
            << ") with " << board._MaxNodeActive << " open cells";
      }
    }
  }
}

// With four rows, a car let go high on the top-right cell parks there.
TEST(DeleteHouse, ACarDroppedHighOnTheTopRightCellParksThere) {
  GameSession session(
      [](platform::SettingsStore& store) {
        store.SetInt("PlayerLevel", 17);
        store.SetInt("ItemStatic-0-1", 3);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  ASSERT_EQ(board._Row, 4);
  // Just under the top of the cell's touch area, which reaches one cell height above its
  // centre.
  const Vec3 top = board.GetPositionWithIndex(3, 0) + Vec3{0.0f, board._HeightOffset - 0.1f, 0.0f};
  ASSERT_EQ(board.GetIndexYWithPositionY(top.y), 0);
  host.DragWorld(board.GetPositionWithIndex(0, 1), top);
  host.Advance(0.5);
  EXPECT_FALSE(InBin(board, top));
  const NodeComponent* parked = board.GetNodeInGrid(3, 0);
  ASSERT_NE(parked, nullptr) << "the car went into the bin";
  EXPECT_EQ(parked->GetLevel(), 3);
  EXPECT_EQ(board.GetNodeInGrid(0, 1), nullptr);
}

}  // namespace
