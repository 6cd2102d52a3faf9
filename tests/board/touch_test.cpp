// The touch step with a finger on the board: merges, swaps, moves, the trash bin, sending
// back, taps and boxes, touches during animations, experience and level-up; and a long run of
// random touches after which no car is lost or doubled.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BasePlaneComponent.h"
#include "board/board_fixture.h"
#include "platform/random.h"
#include "ui/TutorialEnums.h"
#include "ui/TutorialManager.h"

namespace {

using boardtest::BoardFixture;
using boardtest::CellKey;
using boardtest::Store;
using platform::Node;
using platform::Vec3;

// A closed box: busy, so it cannot be lifted; a tap opens it (counted here).
struct TestBox : NodeComponent {
  int opened = 0;
  // Counts the other kind of touch, to prove that a busy node never receives it.
  int hits = 0;
  void TouchBusy() override { ++opened; }
  void TouchHit() override { ++hits; }
};

class TouchTest : public BoardFixture {
 protected:
  // Saved cars by (x, y) before the start.
  GameManager& StartWith(const std::map<std::pair<int, int>, int>& cars, int maxItem = 8) {
    // The cars have to be in the store before Start, because the board reads its saved cells as it
    // starts.
    for (const auto& [cell, level] : cars) Store().SetInt(CellKey(cell.first, cell.second), level);
    GameManager& board = Start({maxItem});
    Settle();
    return board;
  }
  int LevelAt(int x, int y) {
    // An empty cell gives -1, the same value the store keeps for one, so a single expected number
    // can be checked against both.
    const NodeComponent* node = GameManager::Instance->GetNodeInGrid(x, y);
    return node ? node->GetLevel() : -1;
  }
  TestBox& PlaceBox(int x, int y) {
    auto& box = root_->AddChild("box").Add<TestBox>();
    box.Init(&data_->ItemDataGroup._ItemNodeDatas[0]);
    box.SetIndex(x, y);
    box.SetPosition(Cell(x, y));
    // The box is built by hand, so the grid and the free list are both updated here. Without the
    // second call the board could still offer this cell to a new car.
    GameManager::Instance->SetNodeInGrid(x, y, &box);
    GameManager::Instance->SetUnFreeIndexGrid(x, y);
    return box;
  }
};

TEST_F(TouchTest, DroppingOnACarOfTheSameLevelMergesIntoTheNextLevel) {
  GameManager& board = StartWith({{{0, 0}, 2}, {{1, 0}, 2}});
  // The first tutorial waits in its merge step.
  auto& tutorial = root_->AddChild("TutorialManager").Add<TutorialManager>();
  // Switched off so that the tutorial stays where the test puts it.
  tutorial.IsAutoTutorials = false;
  tutorial._TutorialId = TutorialEnums::TutorialId::HowToPlayGame;
  // Set far above the 20 Exp this merge gives. A level-up would subtract the amount needed and
  // spoil the comparison with expBefore.
  Contains::ExpNeedReach = 1000;
  const int expBefore = PlayerData::Exp;
  DragCell(0, 0, 1, 0);
  // Checked before Settle, while the animation is still running.
  EXPECT_FALSE(board._IsReady) << "the merge animation holds the board";
  Settle();
  EXPECT_TRUE(board._IsReady);
  EXPECT_EQ(LevelAt(1, 0), 3);
  EXPECT_EQ(LevelAt(0, 0), -1);
  EXPECT_EQ(Store().GetInt(CellKey(0, 0)), -1);
  EXPECT_EQ(Store().GetInt(CellKey(1, 0)), 3);
  EXPECT_EQ(PlayerData::Exp, expBefore + 20) << "the Exp of the merged level";
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 3);
  EXPECT_TRUE(tutorial.IsPostCompleted) << "the merge completes the waiting step";
  EXPECT_FALSE(
      TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame))
      << "the tutorial saves itself at its end";
  const Vec3 cell = Cell(1, 0);
  EXPECT_NEAR(board.GetNodeInGrid(1, 0)->GetPosition().x, cell.x, 1e-3f);
  // Eight open cells less the one merged car.
  EXPECT_EQ(board._FreeIndexXColumn.size(), 7u);
}

// Where a car dropped from (0, 0) ends, by what is at the drop point.
struct DropCase {
  const char* what;
  std::map<std::pair<int, int>, int> cars;
  Vec3 offset;  // from the centre of cell (1, 0); ignored when `toOwnCell`
  bool toOwnCell;
  // Expected level by cell, with -1 for an empty one.
  std::map<std::pair<int, int>, int> after;
};

TEST_F(TouchTest, DropsSwapMoveOrSendBack) {
  // One cell width to the left. The table uses it 1.5 times from cell (1, 0), which ends half a
  // width left of the centre of (0, 0).
  const Vec3 left{-boardtest::kPitch, 0, 0};
  const std::vector<DropCase> cases = {
      {"another level swaps", {{{0, 0}, 2}, {{1, 0}, 3}}, {}, false, {{{0, 0}, 3}, {{1, 0}, 2}}},
      {"two level-30 cars swap",
       {{{0, 0}, 30}, {{1, 0}, 30}},
       {},
       false,
       {{{0, 0}, 30}, {{1, 0}, 30}}},
      {"an empty open cell takes it", {{{0, 0}, 4}}, {}, false, {{{0, 0}, -1}, {{1, 0}, 4}}},
      {"its own cell sends it back", {{{0, 0}, 4}}, {}, true, {{{0, 0}, 4}, {{1, 0}, -1}}},
      {"left of the board sends it back",
       {{{0, 0}, 4}},
       left * 1.5f,
       false,
       {{{0, 0}, 4}, {{1, 0}, -1}}},
      {"below the board sends it back",
       {{{0, 0}, 4}},
       {0, -3 * boardtest::kPitch, 0},
       false,
       {{{0, 0}, 4}, {{1, 0}, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the running fixture and sets up a new one for each row. The first TearDown matches the
    // SetUp made by the framework, and the last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    GameManager& board = StartWith(c.cars);
    // Keeps hold of the car itself, so the checks below can follow it to whichever cell it ends
    // in.
    NodeComponent* held = board.GetNodeInGrid(0, 0);
    // A drop on its own cell is aimed a little off the centre, so the car really has been moved
    // and must be brought back.
    const Vec3 to = c.toOwnCell ? Cell(0, 0) + Vec3{0.3f, 0.2f, 0} : Cell(1, 0) + c.offset;
    Drag(Cell(0, 0), to);
    Settle();
    for (const auto& [cell, level] : c.after) {
      EXPECT_EQ(LevelAt(cell.first, cell.second), level) << cell.first << "," << cell.second;
      // The store has to follow the grid, or a restart would bring back the old arrangement.
      EXPECT_EQ(Store().GetInt(CellKey(cell.first, cell.second), -1), level);
    }
    // The held car stands exactly on its cell again, wherever that is.
    const Vec3 home = Cell(held->GetIndexX(), held->GetIndexY());
    EXPECT_NEAR(held->GetPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(held->GetPosition().y, home.y, 1e-3f);
    // The index kept by the car and the entry in the grid are separate records and have to name
    // the same cell.
    EXPECT_EQ(board.GetNodeInGrid(held->GetIndexX(), held->GetIndexY()), held);
    EXPECT_TRUE(board._IsReady);
  }
}

TEST_F(TouchTest, TheBinDeletesOnlyAfterTheFirstTutorial) {
  for (const bool tutorialDone : {false, true}) {
    SCOPED_TRACE(tutorialDone ? "tutorial complete" : "tutorial not complete");
    TearDown();
    SetUp();
    // Saved after SetUp and before the board starts, so the state is in place for the whole run.
    PlayerData::SaveTutorial(static_cast<int>(TutorialEnums::TutorialId::HowToPlayGame),
                             tutorialDone);
    GameManager& board = StartWith({{{2, 1}, 5}});
    NodeComponent* car = board.GetNodeInGrid(2, 1);
    Drag(Cell(2, 1), kBinPosition);
    Settle();
    if (tutorialDone) {
      EXPECT_EQ(LevelAt(2, 1), -1);
      EXPECT_EQ(Store().GetInt(CellKey(2, 1)), -1);
      EXPECT_FALSE(car->node().activeSelf()) << "back in its pool";
      // The deleted car was the only one, so all eight cells are free again.
      EXPECT_EQ(board._FreeIndexXColumn.size(), 8u);
    } else {
      EXPECT_EQ(LevelAt(2, 1), 5);
      EXPECT_EQ(Store().GetInt(CellKey(2, 1)), 5);
    }
    // The flag must be down after the release in both cases, or a later drop could still be taken
    // for one on the bin.
    EXPECT_FALSE(board.is_enable_delete_house);
  }
}

TEST_F(TouchTest, TapsReachTheNodeAndBoxesNeverMove) {
  GameManager& board = StartWith({{{0, 0}, 1}});
  TestBox& box = PlaceBox(1, 0);
  Tap(1, 0);
  // A tap on a busy node goes to TouchBusy and not to TouchHit.
  EXPECT_EQ(box.opened, 1);
  EXPECT_EQ(box.hits, 0);

  // Dragging a box and letting go does nothing at all.
  Drag(Cell(1, 0), Cell(2, 0));
  Settle();
  // Still 1 from the tap before: letting go after a drag does not count as another tap.
  EXPECT_EQ(box.opened, 1);
  EXPECT_EQ(board.GetNodeInGrid(1, 0), &box);
  EXPECT_EQ(LevelAt(2, 0), -1);
  EXPECT_NEAR(box.GetPosition().x, Cell(1, 0).x, 1e-3f);

  // A car dropped on a box is sent back.
  Drag(Cell(0, 0), Cell(1, 0));
  Settle();
  EXPECT_EQ(LevelAt(0, 0), 1);
  EXPECT_EQ(board.GetNodeInGrid(1, 0), &box);

  // A touch on an empty cell or beside the board starts nothing.
  Tap(3, 1);
  // Two cell widths left of the first cell is well off the board. The flag is read between press
  // and release, where a drag that had begun would show.
  Press(Cell(0, 0) + Vec3{-boardtest::kPitch * 2, 0, 0});
  EXPECT_FALSE(board._IsBeginDrag);
  Release(Cell(0, 0));
}

TEST_F(TouchTest, NoTouchStartsWhileAnAnimationRunsOrMergesAreBlocked) {
  GameManager& board = StartWith({{{0, 0}, 2}, {{1, 0}, 2}, {{2, 0}, 3}, {{3, 0}, 3}});
  // There is no Settle after this drag, so the next one arrives in the middle of the animation.
  DragCell(0, 0, 1, 0);
  ASSERT_FALSE(board._IsReady);
  DragCell(2, 0, 3, 0);  // during the merge: ignored
  Settle();
  EXPECT_EQ(LevelAt(1, 0), 3);
  EXPECT_EQ(LevelAt(2, 0), 3);
  EXPECT_EQ(LevelAt(3, 0), 3);

  board.OnInteractGame(false);
  DragCell(2, 0, 3, 0);
  Settle();
  // With merging blocked, even two cars of the same level must stay apart.
  EXPECT_EQ(LevelAt(2, 0), 3) << "sent back, not merged";
  EXPECT_EQ(LevelAt(3, 0), 3);
  board.OnInteractGame(true);
  board.OnPause();
  DragCell(2, 0, 1, 0);
  Settle();
  EXPECT_EQ(LevelAt(2, 0), 3) << "a paused board merges nothing";
  board.OnResume();
  DragCell(2, 0, 1, 0);
  Settle();
  // Shows that the refused drags left nothing stuck: the car at (2, 0) merges with the one made by
  // the first merge, both of level 3.
  EXPECT_EQ(LevelAt(1, 0), 4);
}

TEST_F(TouchTest, ExperienceRaisesOneLevelPerGrantAndKeepsTheSurplus) {
  GameManager& board = StartWith({});
  ASSERT_EQ(board._Row, 2);
  board.SetExp(40);  // more than the 13 and the 29 of two levels
  EXPECT_EQ(PlayerData::Level, 2);
  // Level 1 takes 13 of the 40, and the remaining 27 count towards the 29 of the next level.
  EXPECT_EQ(PlayerData::Exp, 27);
  EXPECT_EQ(Contains::ExpNeedReach, 29);
  EXPECT_EQ(board._MaxNodeActive, 12) << "the board grows with the level";
  EXPECT_EQ(board._Row, 3);
  // Three rows of four are now open and no car is on them, so the free list holds all twelve
  // cells.
  EXPECT_EQ(board._FreeIndexXColumn.size(), 12u);
  EXPECT_EQ(Store().GetInt("PlayerLevel", 0), 2);
  board.SetExp(40);  // at the highest level nothing changes
  EXPECT_EQ(PlayerData::Level, 2);
  // The second grant is dropped as a whole: Exp stays at 27 and does not become 67.
  EXPECT_EQ(PlayerData::Exp, 27);
}

// Random drags, taps and placements; after every step the grid, the free list, the saved
// keys and the pooled cars agree, so no car is lost or doubled.
TEST_F(TouchTest, RandomPlayNeverLosesOrDoublesACar) {
  // Without the completed tutorial the bin would only send cars back, and deletion would never be
  // exercised.
  TutorialManagerExtension::SaveCompleted(TutorialEnums::TutorialId::HowToPlayGame);
  GameManager& board = StartWith({{{0, 0}, 1}, {{1, 0}, 1}, {{2, 1}, 2}}, 12);
  // A fixed seed makes each run play the same steps, so the step number in a failure can be
  // reproduced.
  platform::Random::Seed(7);
  // Picks the bin now and then, otherwise a point around a cell. The range starts one cell outside
  // the board and the offset moves points off the centres, so drags also begin and end beside it.
  const auto randomPoint = [&] {
    if (platform::Random::Range(0, 10) == 0) return kBinPosition;
    return Cell(platform::Random::Range(-1, 5), platform::Random::Range(-1, 4)) +
           Vec3{platform::Random::Range(-0.7f, 0.7f), platform::Random::Range(-0.7f, 0.7f), 0};
  };
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (platform::Random::Range(0, 4)) {
      case 0: {
        const GridIndex free = board.GetFreeIndexGrid();
        // A negative x means that the board is full; the step then places nothing.
        if (free.x >= 0) {
          board.SetBaseItemGrid(
              &data_->ItemDataGroup
                   ._ItemNodeDatas[static_cast<std::size_t>(platform::Random::Range(0, 3))],
              free.x, free.y);
        }
        break;
      }
      case 1:
        Tap(platform::Random::Range(0, 4), platform::Random::Range(0, 3));
        break;
      default:
        Drag(randomPoint(), randomPoint());
        break;
    }
    // The checks need a board at rest, so the step's animations get thirty frames first.
    for (int i = 0; i < 30; ++i) Frame();

    std::set<const NodeComponent*> onBoard;
    std::set<std::pair<int, int>> free;
    for (std::size_t i = 0; i < board._FreeIndexXColumn.size(); ++i) {
      // insert reports false for a pair that is already in the set, which is how a doubled entry
      // is caught.
      ASSERT_TRUE(free.insert({board._FreeIndexXColumn[i], board._FreeIndexYColumn[i]}).second)
          << "a free cell listed twice";
    }
    // The size is read again at each step, because merges give experience and the board grows with
    // the level.
    for (int x = 0; x < board._Column; ++x) {
      for (int y = 0; y < board._Row; ++y) {
        // The grid can cover cells that are not open yet; they are left out of the comparison.
        if (board.IsOutOfMaxBase(x, y)) continue;
        const NodeComponent* node = board.GetNodeInGrid(x, y);
        ASSERT_EQ(Store().GetInt(CellKey(x, y), -1), node ? node->GetLevel() : -1) << x << "," << y;
        // Checks both directions: a free cell must be listed, and an occupied one must not be.
        ASSERT_EQ(free.contains({x, y}), node == nullptr) << x << "," << y;
        if (!node) continue;
        ASSERT_TRUE(onBoard.insert(node).second) << "a car on two cells";
        ASSERT_TRUE(node->node().activeSelf());
        ASSERT_EQ(node->GetIndexX(), x);
        ASSERT_EQ(node->GetIndexY(), y);
      }
    }
    // Collected from the node tree and not from the grid, so a car that is still active but
    // belongs to no cell makes this count the larger one.
    std::vector<BasePlaneComponent*> active;
    root_->GetAllInChildren(active);
    ASSERT_EQ(active.size(), onBoard.size()) << "an active car off the board";
  }
}

}  // namespace
