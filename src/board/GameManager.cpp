// The grid of the board controller and the board's start.
#include "board/GameManager.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "ads/AdSlotId.h"
#include "ads/AdsManager.h"
#include "battle/TagEnums.h"
#include "board/NodeGridComponent.h"
#include "core/ActionEnums.h"
#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Common.h"
#include "core/Durations.h"
#include "core/GameCommonVariable.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "core/Vector.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "ui/AudioEnums.h"
#include "ui/DailyLoginManager.h"
#include "ui/RedDotManager.h"
#include "ui/TutorialManager.h"

namespace {

// Keeps the board in grids indexed by column, then row: the background cells, their visuals and
// the items standing on them. Start builds the largest grid, InstanceBase opens as many cells as
// the player's level allows, and LoadBase fills them from the save. SetNodeInGrid changes the item
// pointer, the cell's visuals and the saved value together, while two parallel vectors list the
// free cells and are updated separately. Positions are derived from the column and row counts, so
// the size must be settled before items are placed. The outline, hint and JSON methods walk these
// same grids.
constexpr platform::Vec3 kPadBackgroundScale{18.0f, 24.0f, 1.0f};

// Whole part of a non-negative cell coordinate; -1 left of (or above) the grid.
int CellOf(float t) { return t < 0.0f ? -1 : static_cast<int>(t); }

bool IsBoxKind(const NodeComponent& node) { return !node.IsUnbox(); }

}  // namespace

// The order matters. The anchor is laid out before its position is read into _DefaultPosition,
// from which cell positions are computed. The cells must exist before InstanceBase opens them, and
// InstanceBase must set _Column and _Row before the free list and the saved contents, which both
// loop over them.
void GameManager::Start() {
  // 1. Anchor layout.
  const AnchorLayout& layout = Common::isXOrHight ? kTallLayout : kStandardLayout;
  if (_TransformStartPosition) {
    _TransformStartPosition->SetLocalScale(layout.scale);
    _TransformStartPosition->SetLocalPosition(layout.position);
  }
  _DistanceOffset = layout.distance;

  // 2. Configuration.
  if (_TransformStartPosition) _DefaultPosition = _TransformStartPosition->position();
  _MainCamera = platform::Camera::main();
  _IsReady = true;
  _IsTouchReady = true;
  _IsInteractGame = true;

  // 3 and 4. Arrays and the cell objects of the largest grid.
  CreateCells();

  // 5. Parameters.
  InitDeleteHouse();
  if (_MainCamera) {
    YPosition_Range_Camera = _MainCamera->orthographicSize;
    // The x range is the y range scaled by the reference width over height: a size of 16 with a
    // 9:16 reference gives 9.
    XPosition_Range_Camera = _MainCamera->orthographicSize * platform::Input::kReferenceSize.x /
                             platform::Input::kReferenceSize.y;
  }
  tag_enemy = TagEnums::TagKey(TagEnums::TagId::Enemy);
  Is_game_over_loading = false;

  // 6 to 8. Size, free cells, saved contents.
  InstanceBase();
  // Runs while no item stands on the board yet, so the open cells all go in; for each car LoadBase
  // places, SetBaseItemGrid strikes the cell off again.
  InitFreeList();
  LoadBase();

  // 9 to 11.
  OfferOfflineEarnings();
  PlayBackgroundMusic();
  RegisterHandlers();
  RegisterDeathLine();
  OnRefreshUpgradeEquipment();
  if (TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame))
    ArmHandTips();
  StartTutorialOrDailyLogin();
  ApplicationManager::IsGameReady = true;
  if (Common::isPad && background) background->SetLocalScale(kPadBackgroundScale);
  StartHudAndAds();
  AdsManager::LoadAd(AdSlotId::RedPackFullScreen);
}

// Both the event handlers and the tutorial listener hold a pointer to this object, so they have to
// be taken off before it goes; a later event would otherwise call into a destroyed manager.
void GameManager::OnSingletonDestroy() {
  RemoveHandlers();
  if (TutorialManager* tutorial = TutorialManager::Instance) {
    tutorial->onFirstTutorialCompleted.RemoveListener(tutorialCompletedListener_);
  }
}

void GameManager::StartTutorialOrDailyLogin() {
  // No start-up answer carries a server time, so the calendar follows the game's own clock.
  DailyLoginManager::UpdateDay(platform::Clock::LocalNow());
  if (!TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)) {
    if (TutorialManager* tutorial = TutorialManager::Instance) {
      // Added before the tutorial is started, so that a completion cannot come before the listener
      // is there. The returned handle is kept for OnSingletonDestroy.
      tutorialCompletedListener_ =
          tutorial->onFirstTutorialCompleted.AddListener([this] { EnableFreeGridHandTips(); });
    }
    TutorialManagerExtension::ExecuteTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  } else if (DailyLoginManager* login = DailyLoginManager::Instance) {
    // The login check runs only on a start that finds the tutorial completed already, so the two
    // never open together from here.
    login->CheckLogin();
  }
}

// Each registration needs its counterpart in RemoveHandlers with the same action id and the same
// bound method; a handler added here alone would outlive the manager.
void GameManager::RegisterHandlers() {
  ActionManagerExtension::RegisterActionEvent(
      this, ActionEnums::ActionID::SetStateInteractGame,
      EventCallback::Bind<&GameManager::HandleStateInteractGame>(this));
  ActionManagerExtension::RegisterActionEvent(
      this, ActionEnums::ActionID::RefreshUpgradeItems,
      EventCallback::Bind<&GameManager::HandleRefreshUpgradeItems>(this));
  ActionManagerExtension::RegisterActionEvent(
      this, ActionEnums::ActionID::RefreshEquipmentData,
      EventCallback::Bind<&GameManager::OnRefreshUpgradeEquipment>(this));
}

void GameManager::RemoveHandlers() {
  // Only a live dispatcher is told: the scene may be half torn down by now.
  ActionEventDispatcher* dispatcher = ActionEventDispatcher::Instance;
  if (!dispatcher) return;
  dispatcher->RemoveEvent(ActionEnums::ActionID::SetStateInteractGame,
                          EventCallback::Bind<&GameManager::HandleStateInteractGame>(this));
  dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshUpgradeItems,
                          EventCallback::Bind<&GameManager::HandleRefreshUpgradeItems>(this));
  dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshEquipmentData,
                          EventCallback::Bind<&GameManager::OnRefreshUpgradeEquipment>(this));
}

void GameManager::HandleStateInteractGame(const std::any& param) {
  // The pointer form of any_cast gives null when the parameter holds another type, so such an
  // event is ignored instead of throwing. The type must match exactly: an int does not pass as a
  // bool.
  if (const bool* interactable = std::any_cast<bool>(&param)) _IsInteractGame = *interactable;
}

void GameManager::HandleRefreshUpgradeItems(const std::any& param) {
  if (const int* level = std::any_cast<int>(&param)) OnRefreshUpgradeItems(*level);
}

void GameManager::CreateCells() {
  // A negative limit is raised to 0 first, because cast to an unsigned size it would become a huge
  // count.
  const auto columns = static_cast<std::size_t>(std::max(0, _MaxColumn));
  const auto rows = static_cast<std::size_t>(std::max(0, _MaxRow));
  _ItemNode.assign(columns, std::vector<NodeComponent*>(rows, nullptr));
  _GridNode.assign(columns, std::vector<NodeComponent*>(rows, nullptr));
  _INodeGrids.assign(columns, std::vector<INodeGrid*>(rows, nullptr));
  // The arrays are sized before this exit, so without an anchor or a cell builder they hold null
  // pointers and the lookups below still work.
  if (!_TransformStartPosition || !_TransformNode) return;
  for (int x = 0; x < _MaxColumn; ++x) {
    for (int y = 0; y < _MaxRow; ++y) {
      auto cell =
          std::make_unique<platform::Node>("cell-" + std::to_string(x) + "-" + std::to_string(y));
      _TransformNode(*cell);
      // The anchor node takes ownership of the cell; the grids keep plain pointers into it, either
      // of which may be null if the builder added no such component.
      platform::Node& placed = _TransformStartPosition->AddChild(std::move(cell));
      NodeComponent* cellNode = placed.Get<NodeComponent>();
      auto* visuals = placed.Get<NodeGridComponent>();
      if (cellNode) {
        cellNode->Init(nullptr);
        cellNode->SetIndex(x, y);
        // A first position only: InstanceBase settles the row count later and moves the cells it
        // opens.
        cellNode->SetPosition(GetPositionWithIndex(x, y));
        cellNode->SetEnable();
      }
      _GridNode[x][y] = cellNode;
      _INodeGrids[x][y] = visuals;
      if (visuals) {
        visuals->DisableLevel();
        visuals->DisableIconBack();
        // Cells start hidden; InstanceBase enables the ones within the open count.
        visuals->Disable();
      }
    }
  }
}

// Opens the cells the player's level allows. At least four count as open, also when there is no
// level data, and the grid has at least two rows unless _MaxRow is smaller.
void GameManager::InstanceBase() {
  const int maxItem = _LevelData ? _LevelData->GetMaxItemWithLevel(PlayerData::Level) : 0;
  _MaxNodeActive = std::max(4, maxItem);
  _Column = _MaxColumn;
  if (_Column <= 0 || _MaxRow <= 0) {
    // A board without columns or rows has no cell to open.
    _Row = 0;
    return;
  }
  // Clamped by hand: the board may be smaller than the two-row minimum.
  _Row = std::min(std::max(_MaxNodeActive / _Column, 2), _MaxRow);
  // Adds a row for the cells that do not fill a whole one. With 4 columns and 10 open cells, 10 /
  // 4 gives 2 rows, 2 cells are left over and _Row becomes 3. With 5 open cells the two-row
  // minimum already leaves 5 - 8 = -3, so nothing is added.
  if (_MaxNodeActive - _Row * _Column > 0) _Row = std::min(_Row + 1, _MaxRow);

  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y)) continue;
      const platform::Vec3 position = GetPositionWithIndex(x, y);
      if (INodeGrid* visuals = _INodeGrids[x][y]) visuals->Enable();
      if (NodeComponent* cell = _GridNode[x][y]) cell->SetPosition(position);
      if (NodeComponent* item = _ItemNode[x][y]) item->SetPosition(position);
    }
  }
  if (trigger_collider_box_death) {
    platform::Vec3 line = trigger_collider_box_death->position();
    // Only y changes: the death line moves to the height of row 0, which shifts whenever the row
    // count does.
    line.y = GetPositionWithIndex(0, 0).y;
    trigger_collider_box_death->SetPosition(line);
  }
}

void GameManager::LoadBase() {
  if (!_ItemNodeGroupData) return;
  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y)) continue;
      // A saved cell holds -1 when empty, kGiftBoxCell for a gift box, and otherwise a car level.
      // The two markers must be sorted out before the clamp below, which would turn them into
      // cars.
      const int stored = PlayerData::LoadLevelItemStatic(x, y);
      if (stored == -1) continue;
      if (stored == kGiftBoxCell) {
        PlaceGiftBox({x, y});
        continue;
      }
      // A level the game could never have saved becomes the nearest car it knows, and the
      // cell is rewritten with it.
      const int level = std::clamp(stored, 1, std::max(_ItemNodeGroupData->GetMaxLevel(), 1));
      if (level != stored) {
        platform::Log::Error("saved car level " + std::to_string(stored) + " on cell " +
                             std::to_string(x) + "-" + std::to_string(y) + " is outside 1.." +
                             std::to_string(_ItemNodeGroupData->GetMaxLevel()) + "; using " +
                             std::to_string(level));
        PlayerData::SaveItemStatic(level, x, y);
      }
      const ItemNodeData* row = _ItemNodeGroupData->GetDataItemWithLevel(level);
      if (!row) continue;
      // On failure the cell stays empty on the board but its saved level is kept, since only a
      // successful placement reaches SetNodeInGrid.
      if (!SetBaseItemGrid(row, x, y)) {
        platform::Log::Error("board: no pooled car of level " + std::to_string(row->Level) +
                             " for cell " + std::to_string(x) + "-" + std::to_string(y));
      }
    }
  }
}

// Centres the grid on _DefaultPosition. With a step of 1.2 and 4 columns, column 0 lies at (0 -
// 1.5) * 1.2 = -1.8 from the centre and column 3 at +1.8. Rows run downwards, so y is subtracted.
// A change of _Column or _Row moves every cell, and the result is also left in _SetPosition.
platform::Vec3 GameManager::GetPositionWithIndex(int xColumn, int yRow) {
  const float x = _DefaultPosition.x +
                  (_WidthOffset + _DistanceOffset) *
                      (static_cast<float>(xColumn) - static_cast<float>(_Column - 1) * 0.5f);
  const float y =
      _DefaultPosition.y - (_HeightOffset + _DistanceOffset) *
                               (static_cast<float>(yRow) - static_cast<float>(_Row - 1) * 0.5f);
  _SetPosition = {x, y, 0.0f};
  return _SetPosition;
}

// Inverts GetPositionWithIndex for x. Half a cell width is added so that a cell's left edge, not
// its centre, falls on a whole number. With width 1, gap 0.2, 4 columns and the centre at 0, px =
// -1.8 gives -1.3 / 1.2 + 1.5 = 0.42, so column 0. Nothing limits the result on the right: a point
// beyond the last column gives an index the caller must check with IsOutOfGrid.
int GameManager::GetIndexXWithPositionX(float px) const {
  const float pitch = _WidthOffset + _DistanceOffset;
  if (pitch == 0.0f) return -1;
  const float t = (_WidthOffset * 0.5f + px - _DefaultPosition.x) / pitch +
                  static_cast<float>(_Column - 1) * 0.5f;
  return CellOf(t);
}

int GameManager::GetIndexYWithPositionY(float py) const {
  const float pitch = _HeightOffset + _DistanceOffset;
  if (pitch == 0.0f) return -1;
  const float t =
      (_DefaultPosition.y - py + _HeightOffset) / pitch + static_cast<float>(_Row - 1) * 0.5f;
  return CellOf(t);
}

// Checks against the allocated arrays, which cover the largest grid, whereas IsOutOfGrid checks
// against the rows in use now. A cell can pass here and still be closed.
bool GameManager::IsInArray(int xColumn, int yRow) const {
  return xColumn >= 0 && yRow >= 0 && xColumn < static_cast<int>(_ItemNode.size()) &&
         yRow < static_cast<int>(_ItemNode[static_cast<std::size_t>(xColumn)].size());
}

NodeComponent* GameManager::GetNodeInGrid(int xColumn, int yRow) const {
  if (IsOutOfGrid(xColumn, yRow) || !IsInArray(xColumn, yRow)) return nullptr;
  return _ItemNode[xColumn][yRow];
}

bool GameManager::IsExistsNodeInGrid(int xColumn, int yRow) const {
  return GetNodeInGrid(xColumn, yRow) != nullptr;
}

// Numbers the cells row by row and compares with the open count. With 4 columns and 6 open cells,
// (1, 1) is number 5 and open, (2, 1) is number 6 and closed. It does not check the column itself,
// so x must already be within the grid.
bool GameManager::IsOutOfMaxBase(int xColumn, int yRow) const {
  return xColumn + yRow * _Column > _MaxNodeActive - 1;
}

bool GameManager::IsOutOfGrid(int xColumn, int yRow) const {
  return xColumn < 0 || yRow < 0 || xColumn >= _Column || yRow >= _Row;
}

// Stores, shows and saves a cell's content in one step; a null node empties the cell and saves -1.
// The node must be initialised beforehand, because its id, level, box state and pool are read
// here. The free list is not touched, so a caller that fills or empties a cell has to update it as
// well.
void GameManager::SetNodeInGrid(int xColumn, int yRow, NodeComponent* node) {
  if (!IsInArray(xColumn, yRow)) return;
  _ItemNode[xColumn][yRow] = node;
  INodeGrid* visuals = _INodeGrids[xColumn][yRow];
  if (node) {
    if (visuals) {
      visuals->SetInfo(node->GetId(), node->GetLevel());
      if (node->IsUnbox()) {
        visuals->EnableLevel(node->GetLevel());
      } else {
        visuals->DisableLevel();
      }
    }
    // A gift box is saved as its marker instead of its level, so that LoadBase brings back a box
    // and not a car.
    const bool gift = node->GetPoolId() == PoolEnums::PoolId::BaseRewardBox;
    PlayerData::SaveItemStatic(gift ? kGiftBoxCell : node->GetLevel(), xColumn, yRow);
  } else {
    if (visuals) {
      visuals->SetInfo(-1, -1);
      visuals->DisableLevel();
    }
    PlayerData::SaveItemStatic(-1, xColumn, yRow);
  }
}

// Puts a pooled car on a cell and returns it, or null if the data, the cell or a usable object is
// missing. It does not look whether the cell is taken: an item already there would lose its place
// in the grid, so callers pick an empty cell.
NodeComponent* GameManager::SetBaseItemGrid(const ItemNodeData* itemNodeData, int xColumn, int yRow,
                                            std::function<void()> OnCompleted) {
  if (!itemNodeData || !IsInArray(xColumn, yRow)) return nullptr;
  platform::Node* object = PoolExtension::GetPool(itemNodeData->ItemPoolId, true);
  if (!object) return nullptr;
  NodeComponent* node = object->Get<NodeComponent>();
  if (!node) {
    // A template without a node behaviour cannot stand on the board.
    PoolExtension::SetPool(itemNodeData->ItemPoolId, *object);
    return nullptr;
  }
  node->SetIndex(xColumn, yRow);
  node->SetPosition(GetPositionWithIndex(xColumn, yRow));
  // A pooled object may come back with the state of its last use, so its flags are set anew; Init
  // and SetUnbox must precede SetNodeInGrid, which reads the level and box state.
  node->SetBusy(false);
  node->Init(itemNodeData);
  node->SetEnable();
  node->SetUnbox(true);
  SetNodeInGrid(xColumn, yRow, node);
  SetStateInGrid(xColumn, yRow, true);
  SetUnFreeIndexGrid(xColumn, yRow);
  // The car is booked and saved by now; the growth from zero is only for show, and OnCompleted
  // waits for its end.
  object->SetLocalScale(Vector::Vector3Zero);
  platform::Tweens::Scale(*object, Vector::Vector3One, Durations::DurationMoving)
      .SetEase(platform::Ease::OutBack)
      .OnComplete([OnCompleted = std::move(OnCompleted)] {
        if (OnCompleted) OnCompleted();
      });
  return node;
}

// Fills the empty open cells of row 0 with cars of one level and returns how many were really
// placed. An unknown level places none, and a cell for which the pool has no car is skipped
// without being counted.
int GameManager::FillShootingRow(int level) {
  const ItemNodeData* row =
      _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
  int placed = 0;
  for (int x = 0; row && x < _Column; ++x) {
    if (IsOutOfMaxBase(x, 0) || !IsInArray(x, 0) || IsExistsNodeInGrid(x, 0)) continue;
    if (SetBaseItemGrid(row, x, 0)) ++placed;
  }
  return placed;
}

void GameManager::SetStateInGrid(int xColumn, int yRow, bool isActive) {
  if (IsOutOfGrid(xColumn, yRow) || !IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->SetState(isActive);
}

void GameManager::SetEnableNodeIconItem(int level, int xColumn, int yRow, std::string_view key) {
  if (IsOutOfGrid(xColumn, yRow) || !IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->EnableIconItem(level, key);
}

void GameManager::SetDisableNodeIconItem(int xColumn, int yRow) {
  if (IsOutOfGrid(xColumn, yRow) || !IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->DisableIconItem();
}

void GameManager::SetEnableNodeIconBack(int xColumn, int yRow) {
  if (IsOutOfGrid(xColumn, yRow) || !IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->EnableIconBack();
}

void GameManager::SetDisableNodeIconBack(int xColumn, int yRow) {
  if (IsOutOfGrid(xColumn, yRow) || !IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->DisableIconBack();
}

void GameManager::EnableLevelNode(int xColumn, int yRow, int level) {
  if (!IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->EnableLevel(level);
}

void GameManager::DisableLevelNode(int xColumn, int yRow) {
  if (!IsInArray(xColumn, yRow)) return;
  if (INodeGrid* visuals = _INodeGrids[xColumn][yRow]) visuals->DisableLevel();
}

// Hands the same id and level to each open cell's visuals; closed cells are left out. The flag is
// set even if no cell has visuals.
void GameManager::EnableOutlineSelected(int instanceId, int level) {
  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y) || !IsInArray(x, y)) continue;
      if (INodeGrid* visuals = _INodeGrids[x][y]) visuals->EnableOutline(instanceId, level);
    }
  }
  _IsEnableOutline = true;
}

void GameManager::DisableOutlineSelected() {
  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y) || !IsInArray(x, y)) continue;
      if (INodeGrid* visuals = _INodeGrids[x][y]) visuals->DisableOutline();
    }
  }
  _IsEnableOutline = false;
}

// The two vectors form one list of pairs, so they must grow and shrink together. Duplicates are
// not checked: a cell must be freed only once, because SetUnFreeIndexGrid removes just the first
// match.
void GameManager::SetFreeIndexGrid(int xColumn, int yRow) {
  _FreeIndexXColumn.push_back(xColumn);
  _FreeIndexYColumn.push_back(yRow);
}

void GameManager::SetUnFreeIndexGrid(int xColumn, int yRow) {
  for (std::size_t i = 0; i < _FreeIndexXColumn.size(); ++i) {
    if (_FreeIndexXColumn[i] == xColumn && _FreeIndexYColumn[i] == yRow) {
      _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<std::ptrdiff_t>(i));
      _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// Draws a random free cell and takes it off the list, so the caller must either fill it or give it
// back with SetFreeIndexGrid. An empty list gives a default GridIndex.
GridIndex GameManager::GetFreeIndexGrid() {
  _FreeIndex = {};
  if (_FreeIndexXColumn.empty()) return _FreeIndex;
  const auto i = static_cast<std::size_t>(
      platform::Random::Range(0, static_cast<int>(_FreeIndexXColumn.size())));
  _FreeIndex = {_FreeIndexXColumn[i], _FreeIndexYColumn[i]};
  _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<std::ptrdiff_t>(i));
  _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<std::ptrdiff_t>(i));
  return _FreeIndex;
}

// Takes the entry at the front of the list, without a random draw, and only if its row is above 0;
// otherwise the list stays as it is and a default GridIndex is returned.
GridIndex GameManager::GetFreeIndexRandomGrid() {
  _FreeIndex = {};
  if (_FreeIndexXColumn.empty() || _FreeIndexYColumn.front() <= 0) return _FreeIndex;
  _FreeIndex = {_FreeIndexXColumn.front(), _FreeIndexYColumn.front()};
  _FreeIndexXColumn.erase(_FreeIndexXColumn.begin());
  _FreeIndexYColumn.erase(_FreeIndexYColumn.begin());
  return _FreeIndex;
}

void GameManager::InitFreeList() {
  _FreeIndexXColumn.clear();
  _FreeIndexYColumn.clear();
  for (int x = 0; x < _Column; ++x) {
    // The loop can stop at the first closed cell because cell numbers rise with y within a column,
    // so the cells after it are closed too. Entries end up column by column.
    for (int y = 0; y < _Row && !IsOutOfMaxBase(x, y); ++y) {
      if (IsInArray(x, y) && !_ItemNode[x][y]) SetFreeIndexGrid(x, y);
    }
  }
}

void GameManager::UpdateFreeList() { InitFreeList(); }

void GameManager::OnRefreshUpgradeItems(int level) {
  for (const auto& column : _ItemNode) {
    for (NodeComponent* node : column) {
      if (node && node->GetLevel() == level) node->RefreshLevel();
    }
  }
}

platform::Vec3 GameManager::GetTransformStartPosition() const {
  const platform::Vec3 line = GetTransformStartPosition1();
  return {line.x, line.y + 1.5f, 0.0f};
}

platform::Vec3 GameManager::GetTransformStartPosition1() const {
  if (!trigger_collider_box_death) return {};
  const platform::Vec3 line = trigger_collider_box_death->position();
  return {line.x, line.y, 0.0f};
}

void GameManager::RefreshStateShooter(bool state) {
  for (const auto& column : _ItemNode) {
    for (NodeComponent* node : column) {
      if (node) node->SetStatePause(state, false);
    }
  }
}

// Finds two idle nodes of the same level, at most 2, in row 0 and returns their positions, or an
// empty vector. With levels 3, 1, 2, 1 the 3 is passed over and columns 1 and 3 are returned.
std::vector<platform::Vec3> GameManager::GetFreeGridNode() const {
  for (int a = 0; a < _Column; ++a) {
    const NodeComponent* first = GetNodeInGrid(a, 0);
    if (!first || first->IsBusy() || first->GetLevel() > 2) continue;
    for (int b = a + 1; b < _Column; ++b) {
      const NodeComponent* second = GetNodeInGrid(b, 0);
      if (second && second != first && !second->IsBusy() &&
          second->GetLevel() == first->GetLevel()) {
        return {first->GetPosition(), second->GetPosition()};
      }
    }
  }
  return {};
}

std::vector<platform::Vec3> GameManager::GetRandomFreeToUseItemNode() const {
  const int cells = _Column * _Row;
  for (int i = 0; i < cells; ++i) {
    // The running number counts down each column in turn: with 3 rows, 4 is column 1, row 1. The
    // result is the first matching pair in that order, and j starts after i so no pair is tried
    // twice. With zero rows the loop does not run, so nothing divides by zero.
    const NodeComponent* first = GetNodeInGrid(i / _Row, i % _Row);
    if (!first || first->IsBusy()) continue;
    for (int j = i + 1; j < cells; ++j) {
      const NodeComponent* second = GetNodeInGrid(j / _Row, j % _Row);
      if (second && second != first && !second->IsBusy() &&
          second->GetLevel() == first->GetLevel()) {
        return {first->GetPosition(), second->GetPosition()};
      }
    }
  }
  return {};
}

platform::Vec3 GameManager::GetPositionBusyItemNode() {
  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      const NodeComponent* node = GetNodeInGrid(x, y);
      // Gives the place of the cell, not of the node, so the answer holds even if the busy node
      // has been moved away from it.
      if (node && node->IsBusy()) return GetPositionWithIndex(x, y);
    }
  }
  return Vector::Vector3Null;
}

platform::Vec3 GameManager::GetPositionFreeItemNode() const {
  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      const NodeComponent* node = GetNodeInGrid(x, y);
      if (node && !node->IsBusy()) return node->GetPosition();
    }
  }
  return Vector::Vector3Null;
}

void GameManager::OnPause() { GameCommonVariable::isPause = true; }

void GameManager::OnResume() { GameCommonVariable::isPause = false; }

platform::Json GameManager::BoardToJson() const {
  platform::Json cells = platform::Json::array();
  // Lists the open cells row by row, in the numbering of IsOutOfMaxBase: with 4 columns, k = 6 is
  // cell (2, 1). The test on _Column keeps the modulo and division from a zero divisor.
  for (int k = 0; k < _MaxNodeActive && _Column > 0; ++k) {
    const int x = k % _Column;
    const int y = k / _Column;
    // The open count can exceed the grid when _MaxRow caps the rows; the list then ends at the
    // last real cell.
    if (IsOutOfGrid(x, y) || !IsInArray(x, y)) break;
    platform::Json cell = {{"x", x}, {"y", y}, {"node", nullptr}};
    if (const NodeComponent* node = _ItemNode[x][y]) {
      const char* kind = "car";
      if (IsBoxKind(*node)) {
        kind = node->GetPoolId() == PoolEnums::PoolId::BaseRewardBox ? "gift" : "box";
      }
      cell["node"] = {{"level", node->GetLevel()}, {"kind", kind}};
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

void GameManager::PlayBackgroundMusic() {
  SoundManagerExtension::PlayAudioMusic(this, AudioEnums::MusicId::Background, true, true);
}

void GameManager::StartHudAndAds() {
  RedDot::RedDotManager::Instance().Initilize();
  StartRewardCar();
}
