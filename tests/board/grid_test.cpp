// The board grid: its size per player level, cell positions and indices, the free list, the
// saved cell contents and the whole-board searches, on the scene's own cell and car objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BasePlaneComponent.h"
#include "board/BoardSprites.h"
#include "board/GameManager.h"
#include "board/NodeGridComponent.h"
#include "board/board_fixture.h"
#include "core/ActionEventDispatcher.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"
#include "core/Vector.h"
#include "game/BoardBuilder.h"
#include "platform/camera.h"
#include "platform/frame_loop.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

using platform::FrameLoop;
using platform::Node;
using platform::Vec3;

using boardtest::kCell;
using boardtest::kGap;
using boardtest::kPitch;

using boardtest::BoardFixture;
using boardtest::CellKey;
using boardtest::Store;

class GridTest : public BoardFixture {};

// Input and expected result of one board size. The open set numbers cells row by row as x + y *
// maxColumn, so with four columns cell 6 is (2, 1).
struct SizeCase {
  int maxItem;
  int maxColumn;
  int maxRow;
  int nodeActive;
  int rows;
  std::set<int> open;
};

TEST_F(GridTest, TheLevelsCellCountDecidesRowsAndOpenCells) {
  // The active count is at least 4. The rows are that count divided by the columns, rounded up, at
  // least two and at most maxRow: 10 over 4 columns gives 3, and 30 would give 8 but stops at 4.
  // The limit on rows wins over the minimum, as the last case shows. The active count itself is
  // not cut down to the grid, so 30 stays 30.
  const std::vector<SizeCase> cases = {
      {3, 4, 4, 4, 2, {0, 1, 2, 3}},                 // at least four cells
      {4, 4, 4, 4, 2, {0, 1, 2, 3}},                 // two rows, only the top one open
      {10, 4, 4, 10, 3, Range(10)},                  // 10 / 4 = 2 remainder 2: a third row
      {8, 4, 4, 8, 2, Range(8)},                     // two full rows
      {16, 4, 4, 16, 4, Range(16)},                  // the largest grid
      {30, 4, 4, 30, 4, Range(16)},                  // more than the grid holds
      {9, 3, 5, 9, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // three columns
      {8, 4, 1, 8, 1, {0, 1, 2, 3}},                 // a grid below the two-row minimum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("MaxItem " + std::to_string(c.maxItem) + ", " + std::to_string(c.maxColumn) +
                 " x " + std::to_string(c.maxRow));
    // gtest has run SetUp once for the whole test, so every case tears the fixture down and builds
    // it anew. The loop ends in a set-up state, which the final TearDown expects.
    TearDown();
    SetUp();
    GameManager& board = Start({c.maxItem, c.maxColumn, c.maxRow});
    EXPECT_EQ(board._MaxNodeActive, c.nodeActive);
    EXPECT_EQ(board._Column, c.maxColumn);
    EXPECT_EQ(board._Row, c.rows);
    EXPECT_EQ(ShownCells(board), c.open);
    EXPECT_EQ(FreeCells(board), c.open) << "an empty board has every open cell free";
    const platform::Json cells = board.BoardToJson();
    ASSERT_EQ(cells.size(), c.open.size());
    // The dump lists open cells row by row, so the running number gives the cell: with four
    // columns, k = 9 is (1, 2).
    int k = 0;
    for (const auto& cell : cells) {
      EXPECT_EQ(cell["x"], k % c.maxColumn);
      EXPECT_EQ(cell["y"], k / c.maxColumn);
      EXPECT_TRUE(cell["node"].is_null());
      ++k;
    }
    // Runs to maxRow and not to the rows in use, so closed rows are checked too. With four open
    // cells, (0, 1) is on the grid but outside the open part.
    for (int x = 0; x < c.maxColumn; ++x) {
      for (int y = 0; y < c.maxRow; ++y) {
        EXPECT_EQ(board.IsOutOfMaxBase(x, y), !c.open.contains(x + y * c.maxColumn))
            << x << "," << y;
      }
    }
  }
}

TEST_F(GridTest, StartLaysOutTheAnchorAndPlacesCellsAroundIt) {
  GameManager& board = Start({8});
  EXPECT_EQ(anchor_->localScale(), (Vec3{1.1f, 1.1f, 1.0f}));
  EXPECT_EQ(anchor_->localPosition(), (Vec3{0.0f, -4.7f, 0.0f}));
  EXPECT_FLOAT_EQ(board._DistanceOffset, kGap);
  EXPECT_EQ(board._DefaultPosition, (Vec3{0.0f, -4.7f, 0.0f}));
  EXPECT_FLOAT_EQ(board.YPosition_Range_Camera, BoardBuilder::kViewHalfHeight);
  // The half width follows from the half height and the 720 x 1280 shape of the view.
  EXPECT_FLOAT_EQ(board.XPosition_Range_Camera, BoardBuilder::kViewHalfHeight * 720.0f / 1280.0f);
  EXPECT_EQ(board.tag_enemy, "Enemy");

  // Two rows of four: columns 1.5 pitches either side of the anchor, rows half a pitch.
  const Vec3 topLeft = board.GetPositionWithIndex(0, 0);
  // Columns are centred on the anchor: the first of four lies (0 - 1.5) pitches from it. Rows
  // count downwards, so row 0 has the higher y.
  EXPECT_FLOAT_EQ(topLeft.x, -1.5f * kPitch);
  EXPECT_FLOAT_EQ(topLeft.y, -4.7f + 0.5f * kPitch);
  // _SetPosition holds the position computed last, so it is read before the next call replaces it.
  EXPECT_EQ(board._SetPosition, topLeft);
  const Vec3 bottomRight = board.GetPositionWithIndex(3, 1);
  EXPECT_FLOAT_EQ(bottomRight.x, 1.5f * kPitch);
  EXPECT_FLOAT_EQ(bottomRight.y, -4.7f - 0.5f * kPitch);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      // The cell objects must stand where the formula puts them, since cars are placed by one and
      // points are mapped by the other.
      const Vec3 expected = board.GetPositionWithIndex(x, y);
      const Vec3 actual = board._GridNode[x][y]->GetPosition();
      EXPECT_NEAR(actual.x, expected.x, 1e-4f);
      EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
  }
  EXPECT_FLOAT_EQ(deathLine_->position().x, 0.5f) << "the death line keeps its x";
  EXPECT_FLOAT_EQ(deathLine_->position().y, topLeft.y) << "and follows row 0";
}

TEST_F(GridTest, WorldPointsMapToCellsWithTheBoardsOffsets) {
  GameManager& board = Start({10});  // 4 columns, 3 rows
  // First the round trip: every cell centre must map back to its own index.
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 3; ++y) {
      const Vec3 centre = board.GetPositionWithIndex(x, y);
      EXPECT_EQ(board.GetIndexXWithPositionX(centre.x), x);
      EXPECT_EQ(board.GetIndexYWithPositionY(centre.y), y);
    }
  }
  const float left = board.GetPositionWithIndex(0, 0).x;
  const float top = board.GetPositionWithIndex(0, 0).y;
  // offset is measured from the centre of cell (0, 0), to the right for columns and upwards for
  // rows.
  struct PointCase {
    const char* what;
    float offset;
    int index;
  };
  // A column reaches from its left edge to the left edge of the next one, so the gap on its right
  // belongs to it. Past the last gap the index runs on to 4 instead of being held at 3.
  const std::vector<PointCase> columns = {
      {"more than half a cell left of the leftmost cell", -kCell * 0.5f - 0.01f, -1},
      {"less than half a cell left of it", -kCell * 0.5f + 0.01f, 0},
      {"in the gap to its right", kCell * 0.5f + kGap * 0.5f, 0},
      {"past the gap, on the next cell", kPitch - kCell * 0.5f + 0.01f, 1},
      {"right of the rightmost cell's gap", 4 * kPitch, 4},
  };
  for (const auto& c : columns) {
    EXPECT_EQ(board.GetIndexXWithPositionX(left + c.offset), c.index) << c.what;
  }
  EXPECT_TRUE(board.IsOutOfGrid(board.GetIndexXWithPositionX(left - kCell), 0));
  EXPECT_TRUE(board.IsOutOfGrid(4, 0));
  // Rows are not cut like columns: a row reaches from one cell height above its centre to one gap
  // below it. A point less than half a cell under the centre can therefore already count as the
  // next row.
  const std::vector<PointCase> rows = {
      {"up to a cell height above the top row", kCell - 0.01f, 0},
      {"more than a cell height above it", kCell + 0.01f, -1},
      {"just below the top row", -kGap + 0.01f, 0},
      {"a gap below it", -kGap - 0.01f, 1},
  };
  for (const auto& c : rows) {
    EXPECT_EQ(board.GetIndexYWithPositionY(top + c.offset), c.index) << c.what;
  }
  // Indices outside the grid give null, so callers can pass on a mapped point without checking it
  // first.
  EXPECT_EQ(board.GetNodeInGrid(-1, 0), nullptr);
  EXPECT_EQ(board.GetNodeInGrid(0, 3), nullptr);
}

TEST_F(GridTest, SavedCellKeysComeBackAsCarsOnTheirCells) {
  Store().SetInt(CellKey(0, 0), 3);
  Store().SetInt(CellKey(1, 0), 3);
  Store().SetInt(CellKey(3, 1), 5);
  Store().SetInt(CellKey(2, 1), 99);  // past the car table: its highest car
  Store().SetInt(CellKey(1, 1), -1);
  Store().SetInt(CellKey(0, 2), 4);  // a cell the player level has not opened
  GameManager& board = Start({8});

  struct Expect {
    int x, y, level;
  };
  for (const auto& [x, y, level] :
       std::vector<Expect>{{0, 0, 3}, {1, 0, 3}, {3, 1, 5}, {2, 1, 30}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    NodeComponent* node = board.GetNodeInGrid(x, y);
    ASSERT_NE(node, nullptr);
    auto* car = dynamic_cast<BasePlaneComponent*>(node);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetLevel(), level);
    EXPECT_TRUE(car->IsUnbox());
    EXPECT_FALSE(car->IsBusy());
    EXPECT_EQ(car->GetIndexX(), x);
    EXPECT_EQ(car->GetIndexY(), y);
    // Row 0 is the shooting row: cars there fire, and those in the rows below earn coins.
    EXPECT_EQ(car->IsIdleMinerGold, y != 0) << "only cars outside the shooting row earn";
    EXPECT_TRUE(car->IsIdleGold);
    EXPECT_TRUE(car->node().activeSelf());
    const Vec3 cellPosition = board.GetPositionWithIndex(x, y);
    EXPECT_NEAR(car->GetPosition().x, cellPosition.x, 1e-4f);
    EXPECT_NEAR(car->GetPosition().y, cellPosition.y, 1e-4f);
    const auto* visuals = dynamic_cast<NodeGridComponent*>(board._INodeGrids[x][y]);
    EXPECT_EQ(visuals->_Level, level);
    // The cell's visuals keep the id of the car they show, not just its level, so two cars of
    // level 3 can be told apart.
    EXPECT_EQ(visuals->_InstanceId, car->GetId());
    EXPECT_TRUE(visuals->_IsActive);
    EXPECT_TRUE(visuals->transform_level_group->node().activeSelf());
    // For (2, 1) this also shows that the saved 99 was replaced by 30, the level the car really
    // got.
    EXPECT_EQ(Store().GetInt(CellKey(x, y)), level) << "the key mirrors the grid";
  }
  EXPECT_EQ(board.GetNodeInGrid(1, 1), nullptr);
  EXPECT_EQ(board.GetNodeInGrid(0, 2), nullptr);
  EXPECT_EQ(Store().GetInt(CellKey(0, 2)), 4) << "a closed cell's key is left alone";
  // Of the eight open cells, 0, 1, 6 and 7 hold cars. Cell 5 had a saved -1, which counts as
  // empty, so it is free.
  EXPECT_EQ(FreeCells(board), (std::set<int>{2, 3, 4, 5}));
  std::set<int> ids;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      if (NodeComponent* node = board.GetNodeInGrid(x, y)) ids.insert(node->GetId());
    }
  }
  EXPECT_EQ(ids.size(), 4u) << "every node has its own id";

  const platform::Json cells = board.BoardToJson();
  EXPECT_EQ(cells[0]["node"], (platform::Json{{"level", 3}, {"kind", "car"}}));
  EXPECT_EQ(cells[7]["node"], (platform::Json{{"level", 5}, {"kind", "car"}}));
  EXPECT_TRUE(cells[5]["node"].is_null());
}

TEST_F(GridTest, TheKeysFollowEveryChangeOfTheGrid) {
  Store().SetInt(CellKey(2, 0), 2);
  GameManager& board = Start({8});
  NodeComponent* car = board.GetNodeInGrid(2, 0);
  ASSERT_NE(car, nullptr);

  board.SetNodeInGrid(2, 0, nullptr);
  // The default of 7 differs from both the old level and -1, so a key that was deleted instead of
  // written would fail here.
  EXPECT_EQ(Store().GetInt(CellKey(2, 0), 7), -1) << "an emptied cell saves -1";
  const auto* from = dynamic_cast<NodeGridComponent*>(board._INodeGrids[2][0]);
  EXPECT_EQ(from->_Level, -1);
  EXPECT_EQ(from->_InstanceId, -1);
  EXPECT_FALSE(from->transform_level_group->node().activeSelf());

  // Emptying the cell did not destroy the car: the pointer taken earlier is put into another cell,
  // and that cell's key takes over its level.
  board.SetNodeInGrid(1, 1, car);
  EXPECT_EQ(Store().GetInt(CellKey(1, 1)), 2);
  EXPECT_EQ(board.GetNodeInGrid(1, 1), car);

  // A closed box shows no level badge but still saves the level it holds.
  car->SetUnbox(false);
  board.SetNodeInGrid(3, 1, car);
  EXPECT_EQ(Store().GetInt(CellKey(3, 1)), 2);
  const auto* boxCell = dynamic_cast<NodeGridComponent*>(board._INodeGrids[3][1]);
  EXPECT_FALSE(boxCell->transform_level_group->node().activeSelf());
  EXPECT_EQ(board.BoardToJson()[7]["node"]["kind"], "box");

  // Cells outside the board are ignored, not written.
  board.SetNodeInGrid(4, 0, car);
  board.SetNodeInGrid(0, -1, nullptr);
  // HasKey tells an unwritten key from one holding a default, which GetInt could not.
  EXPECT_FALSE(Store().HasKey(CellKey(4, 0)));
  EXPECT_FALSE(Store().HasKey(CellKey(0, -1)));
}

TEST_F(GridTest, PlacingACarTakesItsCellOffTheFreeListAndPopsItIn) {
  GameManager& board = Start({8});
  bool completed = false;
  // Rows are stored from level 1 on, so index 1 is the car of level 2.
  NodeComponent* car = board.SetBaseItemGrid(&data_->ItemDataGroup._ItemNodeDatas[1], 2, 1,
                                             [&completed] { completed = true; });
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetLevel(), 2);
  EXPECT_FALSE(FreeCells(board).contains(2 + 4));
  EXPECT_EQ(Store().GetInt(CellKey(2, 1)), 2);
  // Before the first frame the car has no size; the pop-in that follows grows it to full scale and
  // then calls the callback.
  EXPECT_EQ(car->node().localScale(), Vector::Vector3Zero);
  // The loop stops with the callback, or after ten steps, 0.2 s, so a callback that does not come
  // fails the check instead of hanging the test.
  for (int i = 0; i < 10 && !completed; ++i) FrameLoop::Step(0.02f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(car->node().localScale(), Vector::Vector3One);
}

TEST_F(GridTest, AnEmptyCarPoolLeavesTheSavedCarInItsKey) {
  Store().SetInt(CellKey(0, 0), 2);
  std::string errors;
  platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::Error) errors += text;
  });
  // No copies and no growing: the pool cannot supply a single car. The board has to cope with that
  // at its start, while it places the saved cars.
  GameManager& board = Start({.maxItem = 8, .carCopies = 0, .expand = false});
  // The sink refers to the local string, so it is taken out before that string goes.
  platform::Log::SetSink({});
  EXPECT_EQ(board.GetNodeInGrid(0, 0), nullptr);
  EXPECT_EQ(Store().GetInt(CellKey(0, 0)), 2) << "the saved car is not lost";
  EXPECT_NE(errors.find("no pooled car"), std::string::npos);
  EXPECT_EQ(board.SetBaseItemGrid(&data_->ItemDataGroup._ItemNodeDatas[0], 1, 0), nullptr);
}

TEST_F(GridTest, TheFreeListHandsOutEachFreeCellOnce) {
  GameManager& board = Start({8});
  // Taking a cell off the list that isn't on it must not remove another one.
  board.SetUnFreeIndexGrid(9, 9);  // absent: nothing happens
  EXPECT_EQ(FreeCells(board).size(), 8u);
  // The first entry is in the shooting row, so the below-the-row take refuses it.
  EXPECT_EQ(board.GetFreeIndexRandomGrid(), (GridIndex{-1, -1}));
  EXPECT_EQ(FreeCells(board).size(), 8u);

  std::set<int> handed;
  for (int i = 0; i < 8; ++i) {
    const GridIndex cell = board.GetFreeIndexGrid();
    // _FreeIndex repeats the cell handed out last, and becomes (-1, -1) when the list has run dry.
    EXPECT_EQ(board._FreeIndex, cell);
    ASSERT_FALSE(board.IsOutOfGrid(cell.x, cell.y));
    handed.insert(cell.x + cell.y * 4);
  }
  // Eight takes gave eight different cells, so none was handed out twice.
  EXPECT_EQ(handed, Range(8));
  EXPECT_FALSE(board.IsFreeIndexGrid());
  EXPECT_EQ(board.GetFreeIndexGrid(), (GridIndex{-1, -1}));
  EXPECT_EQ(board._FreeIndex, (GridIndex{-1, -1}));

  // The below-the-row take looks at the first entry, so (1, 1) has to go in before (0, 0) to be
  // handed out.
  board.SetFreeIndexGrid(1, 1);
  board.SetFreeIndexGrid(0, 0);
  EXPECT_EQ(board.GetFreeIndexRandomGrid(), (GridIndex{1, 1}));
  board.SetFreeIndexGrid(0, 0);
  board.SetUnFreeIndexGrid(0, 0);  // the first of two equal pairs
  // (0, 0) was on the list twice after the second add; one removal takes one entry, and the other
  // stays.
  EXPECT_EQ(board._FreeIndexXColumn.size(), 1u);
  // The list is built again from the grid itself. Handing out cells put no cars on them, so all
  // eight are free once more.
  board.UpdateFreeList();
  EXPECT_EQ(FreeCells(board), Range(8));
}

TEST_F(GridTest, SearchesFindPairsAndNodesAtRest) {
  Store().SetInt(CellKey(0, 0), 3);
  Store().SetInt(CellKey(1, 0), 2);
  Store().SetInt(CellKey(3, 0), 2);
  Store().SetInt(CellKey(0, 1), 3);
  GameManager& board = Start({8});

  // The hint looks for a low-level pair in the top row. The level-2 cars at (1, 0) and (3, 0)
  // qualify, even with a cell between them.
  const auto hint = board.GetFreeGridNode();
  ASSERT_EQ(hint.size(), 2u);
  EXPECT_EQ(hint[0], board.GetNodeInGrid(1, 0)->GetPosition());
  EXPECT_EQ(hint[1], board.GetNodeInGrid(3, 0)->GetPosition());

  // This search covers the whole board and goes down each column before the next, so it meets (0,
  // 0) and (0, 1) ahead of the level-2 pair.
  const auto pair = board.GetRandomFreeToUseItemNode();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0], board.GetNodeInGrid(0, 0)->GetPosition()) << "column by column";
  EXPECT_EQ(pair[1], board.GetNodeInGrid(0, 1)->GetPosition());

  EXPECT_EQ(board.GetPositionBusyItemNode(), Vector::Vector3Null) << "cars are never busy";
  EXPECT_EQ(board.GetPositionFreeItemNode(), board.GetNodeInGrid(0, 0)->GetPosition());
  // The flag is set by hand here. It hides the car from the searches for free nodes and makes it
  // the one that the busy search finds.
  board.GetNodeInGrid(0, 0)->SetBusy(true);
  EXPECT_EQ(board.GetPositionBusyItemNode(), board.GetPositionWithIndex(0, 0));
  EXPECT_EQ(board.GetPositionFreeItemNode(), board.GetNodeInGrid(0, 1)->GetPosition());
  // The level-3 car has lost its partner to the busy flag; the level-2 pair is next.
  const auto next = board.GetRandomFreeToUseItemNode();
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0], board.GetNodeInGrid(1, 0)->GetPosition());
  EXPECT_EQ(next[1], board.GetNodeInGrid(3, 0)->GetPosition());

  // Level 3 pairs in the top row are no hint (levels up to 2 only).
  board.SetNodeInGrid(1, 0, nullptr);
  EXPECT_TRUE(board.GetFreeGridNode().empty());
}

TEST_F(GridTest, OutlinesMarkOtherOpenedCarsOfTheHeldLevel) {
  Store().SetInt(CellKey(0, 0), 2);
  Store().SetInt(CellKey(1, 0), 2);
  Store().SetInt(CellKey(2, 0), 3);
  GameManager& board = Start({8});
  const int held = board.GetNodeInGrid(0, 0)->GetId();
  // The icon-back state keeps (1, 0) from being marked although its level fits; the same call
  // further down marks it once the state is lifted.
  board.SetEnableNodeIconBack(1, 0);  // away from its cell: no target
  board.EnableOutlineSelected(held, 2);
  const auto outlined = [&board](int x, int y) {
    return dynamic_cast<NodeGridComponent*>(board._INodeGrids[x][y])
        ->_TransformOutlineSelect->activeSelf();
  };
  EXPECT_TRUE(board._IsEnableOutline);
  EXPECT_FALSE(outlined(0, 0)) << "not the held car itself";
  EXPECT_FALSE(outlined(1, 0));
  EXPECT_FALSE(outlined(2, 0)) << "another level";
  board.SetDisableNodeIconBack(1, 0);
  // The outlines are worked out at the time of the call, so lifting the state alone marks nothing
  // and the call has to be repeated.
  board.EnableOutlineSelected(held, 2);
  EXPECT_TRUE(outlined(1, 0));
  board.DisableOutlineSelected();
  EXPECT_FALSE(outlined(1, 0));
  EXPECT_FALSE(board._IsEnableOutline);
}

TEST_F(GridTest, ActionBusSwitchesInteractionAndRefreshesUpgradedCars) {
  Store().SetInt(CellKey(0, 0), 2);
  Store().SetInt(CellKey(1, 1), 3);
  GameManager& board = Start({.maxItem = 8, .dispatcher = true});
  ActionEventDispatcher* bus = ActionEventDispatcher::Instance;
  ASSERT_NE(bus, nullptr);
  // The event carries its value as std::any, so poster and handler have to agree on the type: bool
  // here, int for the level below.
  bus->PostEvent(ActionEnums::ActionID::SetStateInteractGame, false);
  EXPECT_FALSE(board._IsInteractGame);
  bus->PostEvent(ActionEnums::ActionID::SetStateInteractGame, true);
  EXPECT_TRUE(board._IsInteractGame);

  // Both levels have new upgrades in the store, but the event names level 2 alone. The level-3 car
  // keeps its old count of 0 until its own level is posted.
  PlayerData::SaveItemUpgradeProfitCoefficient(2, 4);
  PlayerData::SaveItemUpgradeProfitCoefficient(3, 6);
  bus->PostEvent(ActionEnums::ActionID::RefreshUpgradeItems, 2);
  EXPECT_EQ(board.GetNodeInGrid(0, 0)->level_upgrade, 4);
  EXPECT_EQ(board.GetNodeInGrid(1, 1)->level_upgrade, 0) << "only cars of the posted level";

  // A destroyed board leaves no handler behind: the posts find empty lists and drop them.
  board.node().Destroy();
  // Destroying takes effect with the next step, and the handlers are gone after that.
  FrameLoop::Step(0.02f);
  bus->PostEvent(ActionEnums::ActionID::RefreshUpgradeItems, 2);
  bus->PostEvent(ActionEnums::ActionID::SetStateInteractGame, false);
  EXPECT_FALSE(bus->HasEvent(ActionEnums::ActionID::RefreshUpgradeItems));
  EXPECT_FALSE(bus->HasEvent(ActionEnums::ActionID::SetStateInteractGame));
}

TEST_F(GridTest, CarsDriveTheirGunsByTheShootingRow) {
  Store().SetInt(CellKey(0, 0), 2);
  Store().SetInt(CellKey(1, 1), 4);
  // Bought before the board starts, so the gun of the level-4 car already has the three upgrades
  // when it is first read.
  PlayerData::SaveItemUpgradeProfitCoefficient(4, 3);
  GameManager& board = Start({8});
  auto* front = dynamic_cast<BasePlaneComponent*>(board.GetNodeInGrid(0, 0));
  auto* back = dynamic_cast<BasePlaneComponent*>(board.GetNodeInGrid(1, 1));
  ASSERT_TRUE(front && back);
  WeaponBehaviour& frontGun = *front->weapon_behaviour;
  WeaponBehaviour& backGun = *back->weapon_behaviour;
  EXPECT_EQ(frontGun.WeaponProperty.Level, 2) << "the weapon row of the car's level";
  EXPECT_EQ(backGun.WeaponProperty.Level, 4);
  EXPECT_EQ(frontGun.enemy_Tag, "Enemy");
  EXPECT_EQ(backGun.weapon_level_updated, 3) << "the upgrades bought for level 4";
  // Two flags act together: IsActiveShooter says that the gun is in use at all, and IsPauseShooter
  // whether it holds its fire. Both guns are in use, but the one outside row 0 is paused.
  EXPECT_TRUE(frontGun.IsActiveShooter);
  EXPECT_TRUE(backGun.IsActiveShooter);
  EXPECT_TRUE(front->IsIdlePause && back->IsIdlePause);
  EXPECT_FALSE(frontGun.IsPauseShooter) << "row 0 fires";
  EXPECT_TRUE(backGun.IsPauseShooter) << "other rows earn instead";

  // Moving between rows switches at once.
  back->SetIndex(1, 0);
  // SetIndex changes the gun and the earning together, so a car in row 0 does not earn while it
  // fires.
  EXPECT_FALSE(backGun.IsPauseShooter);
  EXPECT_FALSE(back->IsIdleMinerGold);
  back->SetIndex(1, 1);
  EXPECT_TRUE(backGun.IsPauseShooter);

  // The battle stops and starts for the whole board.
  board.RefreshStateShooter(false);
  EXPECT_TRUE(frontGun.IsPauseShooter);
  EXPECT_FALSE(front->IsIdlePause);
  board.RefreshStateShooter(true);
  // Starting the battle again does not release every gun: each car goes by its row, so the back
  // one stays paused.
  EXPECT_FALSE(frontGun.IsPauseShooter);
  EXPECT_TRUE(backGun.IsPauseShooter);

  // A held car's gun runs wherever it is.
  back->SetStatePause(true, true);
  EXPECT_FALSE(backGun.IsPauseShooter);
  EXPECT_FALSE(back->IsIdlePause);

  // Put down again, it follows its row.
  back->SetStatePause(true, false);
  EXPECT_TRUE(backGun.IsPauseShooter);

  // Each volley punches the car's scale; a paused gun's car stays still.
  for (int i = 0; i < 8; ++i) FrameLoop::Step(0.02f);  // the cars' pop-in ends
  float frontLargest = 0.0f;
  float backLargest = 0.0f;
  // The punch goes up and comes back, so a single frame could miss it. The largest scale over 30
  // steps, 0.6 s, catches it, and for the paused car the same maximum must stay at exactly 1.
  for (int i = 0; i < 30; ++i) {
    FrameLoop::Step(0.02f);
    frontLargest = std::max(frontLargest, front->node().localScale().x);
    backLargest = std::max(backLargest, back->node().localScale().x);
  }
  EXPECT_GT(frontLargest, 1.05f);
  EXPECT_FLOAT_EQ(backLargest, 1.0f);

  // Disabling goes further than a pause: the gun leaves use, the car reports itself stopped, which
  // ends its earning loop, and its picture is hidden.
  front->SetDisable();
  EXPECT_FALSE(frontGun.IsActiveShooter);
  EXPECT_FALSE(front->IsIdleGold);
  EXPECT_TRUE(front->IsStop());
  EXPECT_FALSE(front->transform_renderer->activeSelf());
}

TEST_F(GridTest, PauseFreezesAndResumesTheBoard) {
  GameManager& board = Start();
  board.OnPause();
  EXPECT_TRUE(GameCommonVariable::isPause);
  board.OnResume();
  EXPECT_FALSE(GameCommonVariable::isPause);
}

}  // namespace
