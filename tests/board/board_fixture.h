// A board in a bare world for tests: the scene's own cell and car objects, the car pool, the
// trash bin and a camera, over small design tables; and a finger to touch it with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "board/BoardSprites.h"
#include "board/GameManager.h"
#include "board/NodeGridComponent.h"
#include "core/ActionEventDispatcher.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"
#include "game/BoardBuilder.h"
#include "platform/camera.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace boardtest {

using platform::FrameLoop;
using platform::Node;
using platform::Vec3;

// Builds a small playable board without the full game and drives it with simulated touches. SetUp
// prepares an in-memory settings store and tables for thirty car levels, but the world exists only
// after the test calls Start. Start assembles camera, data, pools and board in one node tree and
// runs a frame, so the board is ready on return. The touch helpers then queue input and step a
// frame, and the query helpers turn board state into sets of cell indices that are easy to
// compare.
constexpr float kCell = 1.6f;  // cell width and height, as the scene sets them
constexpr float kGap = 1.6f;   // the gap the board start always uses
// The distance between the centres of neighbouring cells: 1.6 + 1.6 = 3.2 world units.
constexpr float kPitch = kCell + kGap;

inline platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }
// x comes first, so the cell in column 3 of row 0 is saved under ItemStatic-3-0.
inline std::string CellKey(int x, int y) {
  return "ItemStatic-" + std::to_string(x) + "-" + std::to_string(y);
}

// Defaults describe a board of 4 by 4 cells. maxItem goes into the table row for player level 1,
// and level 2 gets four more.
struct BoardOptions {
  int maxItem = 8;
  int maxColumn = 4;
  int maxRow = 4;
  int carCopies = 4;  // start copies per car level
  bool expand = true;
  bool dispatcher = false;
};

class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    // The store has to be in place before PlayerData::Load, which would otherwise read whatever
    // store an earlier test left behind.
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    PlayerData::Load();
    for (int level = 1; level <= kLevels; ++level) {
      ItemNodeData row;
      row.Level = level;
      row.Exp = level * 10;
      // This relies on the pool ids of the cars being consecutive: level 1 maps to Item_1 itself
      // and level 30 to Item_1 + 29.
      row.ItemPoolId =
          static_cast<PoolEnums::PoolId>(static_cast<int>(PoolEnums::PoolId::Item_1) + level - 1);
      tables_.ItemDataGroup._ItemNodeDatas.push_back(row);
      tables_.ItemNodeIdleImage._Item.push_back({level, BoardSprites::Car(level)});
      tables_.NumberIcon.number_properties.push_back({level, "number_" + std::to_string(level)});
      tables_.WeaponData.WeaponProperties.push_back({level, 0.5f, 1});
    }
  }

  void TearDown() override {
    // A test that never called Start has no world to destroy.
    if (root_) Node::Destroy(std::move(root_));
    FrameLoop::Reset();
    // The singleton must be cleared once the world is gone, or the next test would find a dead
    // board.
    EXPECT_EQ(GameManager::Instance, nullptr);
    PlayerData::Reset();
    platform::SettingsStore::Install(nullptr);
  }

  // Builds a board for player level 1 at the given size and runs its start.
  GameManager& Start(const BoardOptions& options = {}) {
    // Written before GameData is built from the tables below. With the default options, level 1
    // gets 8 and level 2 gets 12.
    tables_.LevelData._LevelProperties = {{1, 13, options.maxItem}, {2, 29, options.maxItem + 4}};
    PlayerData::Level = 1;
    GameConfig::_MaxLevel = 2;
    // The same 13 as in the level 1 row above; the two have to be changed together.
    Contains::ExpNeedReach = 13;
    root_ = std::make_unique<Node>("World");
    auto& camera = root_->AddChild("Main Camera").Add<platform::Camera>();
    camera.orthographicSize = BoardBuilder::kViewHalfHeight;
    // The touch helpers convert world points through the main camera, so it has to be set before
    // the first press.
    platform::Camera::SetMain(&camera);
    if (options.dispatcher) root_->AddChild("Dispatcher").Add<ActionEventDispatcher>();
    data_ = &root_->AddChild("GameData").Add<GameData>(tables_);
    root_->AddChild("PoolManager").Add<PoolManager>();
    auto& reg = root_->AddChild("Cars").Add<PoolRegister>();
    // One pool entry per car level, each with its own template, so any level from 1 to 30 can be
    // placed on the board.
    for (const ItemNodeData& row : tables_.ItemDataGroup._ItemNodeDatas) {
      reg.poolData.push_back({row.ItemPoolId,
                              BoardBuilder::CarTemplate(BoardSprites::Car(row.Level)),
                              options.carCopies, options.expand});
    }
    anchor_ = &root_->AddChild("Board");
    deathLine_ = &root_->AddChild("DeathLine");
    deathLine_->SetPosition({0.5f, 3.0f, 0.0f});
    auto& board = root_->AddChild("GameManager").Add<GameManager>();
    board._TransformNode = BoardBuilder::CellTemplate(data_->ItemNodeIdleImage);
    board._TransformStartPosition = anchor_;
    board._MaxRow = options.maxRow;
    board._MaxColumn = options.maxColumn;
    board._DistanceOffset = 0.3f;  // replaced by the start
    board._WidthOffset = kCell;
    board._HeightOffset = kCell;
    // The board gets pointers into the GameData component, which lives in the same tree and must
    // outlast it.
    board._ItemNodeGroupData = &data_->ItemDataGroup;
    board._LevelData = &data_->LevelData;
    board.trigger_collider_box_death = deathLine_;
    Node& binAnchor = root_->AddChild("DeleteHousePosition");
    binAnchor.SetPosition(kBinPosition);
    bin_ = &root_->AddChild("DeleteHouse");
    bin_->SetSize({kBinSize, kBinSize});
    bin_->SetPosition(kBinPosition);
    board.transform_delete_house = bin_;
    // The anchor is a node of its own at the bin's position, so it keeps the place even if the bin
    // node itself is moved.
    board.transform_delete_position = &binAnchor;
    board.transform_delete = bin_;
    // The components start in this frame, so settings saved under the cell keys must be written
    // before Start is called.
    FrameLoop::Step(1.0f / 60.0f);
    return board;
  }

  // Cells whose pad is shown, as linear indices x + y * columns.
  static std::set<int> ShownCells(const GameManager& board) {
    std::set<int> shown;
    for (int x = 0; x < board._MaxColumn; ++x) {
      for (int y = 0; y < board._MaxRow; ++y) {
        // The cast gives null for a cell without a visual component, and such a cell is treated as
        // not shown.
        const auto* visuals = dynamic_cast<NodeGridComponent*>(board._INodeGrids[x][y]);
        if (visuals && visuals->node().activeSelf()) shown.insert(x + y * board._MaxColumn);
      }
    }
    return shown;
  }

  static std::set<int> FreeCells(const GameManager& board) {
    std::set<int> free;
    for (std::size_t i = 0; i < board._FreeIndexXColumn.size(); ++i) {
      // The two lists run in parallel, one entry per free cell: column 1, row 1 on four columns
      // gives 5. The set hides duplicates, so a test that cares about them must compare the list
      // sizes too.
      free.insert(board._FreeIndexXColumn[i] + board._FreeIndexYColumn[i] * board._Column);
    }
    return free;
  }

  static std::set<int> Range(int count) {
    // Range(8) gives 0 to 7, which on four columns is the first two rows.
    std::set<int> cells;
    for (int k = 0; k < count; ++k) cells.insert(k);
    return cells;
  }

  // The pointer as a finger drives it, at world points; each call is one frame.
  static void Press(Vec3 world) {
    // Input works in screen points, and a queued event takes effect in the frame stepped right
    // after it.
    platform::Input::QueuePress(platform::Camera::main()->WorldToScreenPoint(world));
    Frame();
  }
  static void MoveTo(Vec3 world) {
    platform::Input::QueueMove(platform::Camera::main()->WorldToScreenPoint(world));
    Frame();
  }
  static void Release(Vec3 world) {
    platform::Input::QueueRelease(platform::Camera::main()->WorldToScreenPoint(world));
    Frame();
  }
  static void Frame() { FrameLoop::Step(1.0f / 60.0f); }
  // Frames until the board's animations are over.
  static void Settle() {
    // 90 frames at 60 per second are 1.5 s.
    for (int i = 0; i < 90; ++i) Frame();
  }
  // A drag from one world point to another through a few frames, then the release.
  static void Drag(Vec3 from, Vec3 to) {
    Press(from);
    // The moves stop at 25, 50, 75 and 100 percent of the way, so the finger is already on the
    // target when it lets go.
    for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
    Release(to);
  }
  // Asks the running board for its own layout, so it can be used only after Start.
  Vec3 Cell(int x, int y) { return GameManager::Instance->GetPositionWithIndex(x, y); }
  void DragCell(int x1, int y1, int x2, int y2) { Drag(Cell(x1, y1), Cell(x2, y2)); }
  void Tap(int x, int y) {
    Press(Cell(x, y));
    Release(Cell(x, y));
  }

  static constexpr int kLevels = 30;
  static constexpr Vec3 kBinPosition{4.6f, 2.2f, 0.0f};
  static constexpr float kBinSize = 1.8f;

  GameTables tables_;
  Node* bin_ = nullptr;
  GameData* data_ = nullptr;
  // Owns the entire tree. The raw node and data pointers in this fixture point into it and dangle
  // once TearDown has destroyed it.
  std::unique_ptr<Node> root_;
  Node* anchor_ = nullptr;
  Node* deathLine_ = nullptr;
};

}  // namespace boardtest
