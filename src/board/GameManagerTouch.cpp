// The board's touch step: holding, dragging and dropping nodes (merge, swap, move, delete,
// send back), taps, the merge completion and the board effects.
#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/LevelPlayerManager.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/Durations.h"
#include "core/GameCommonVariable.h"
#include "core/GameConfig.h"
#include "core/MissionEnums.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "core/Vector.h"
#include "economy/BonusManager.h"
#include "economy/FreeKeepCarManager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"
#include "ui/TutorialEnums.h"
#include "ui/UIGameManager.h"
#include "ui/UnlockManager.h"

namespace {

// The finger must move this far from the touch-down point before a hold becomes a drag.
constexpr float kDragThreshold = 0.1f;
// The bin drifts with its animation; further than this from its anchor it is put back.
constexpr float kDeleteHouseDrift = 0.3f;
// Level 30 is the highest car: only cars up to this level merge.
constexpr int kMaxMergeLevel = 29;
// How far, in world units, each of the two cars slides sideways from the cell before they close on
// it.
constexpr float kMergeSpread = 1.0f;
constexpr float kPutScale = 1.3f;
constexpr float kItemTouchTalkChance = 0.4f;
constexpr float kHandTipsSeconds = 3.0f;

platform::Vec3 Flat(platform::Vec3 v) { return {v.x, v.y, 0.0f}; }

}  // namespace

// The z is dropped so that distances and drag offsets stay in the board plane. Without any camera
// the raw screen point is returned.
platform::Vec3 GameManager::FingerPoint() const {
  const platform::Vec2 screen = platform::Input::pointerPosition();
  const platform::Camera* camera = _MainCamera ? _MainCamera : platform::Camera::main();
  return camera ? Flat(camera->ScreenToWorldPoint(screen)) : platform::Vec3{screen.x, screen.y, 0};
}

// The bin's size is measured once, here. The absolute scale keeps the size positive under a
// mirrored parent, and the measuring belongs at rest, because SetDeleteHouse makes the scale
// pulse.
void GameManager::InitDeleteHouse() {
  if (transform_delete_house) {
    const platform::Vec3 scale = transform_delete_house->lossyScale();
    width_delete_house = transform_delete_house->size().x * std::abs(scale.x);
    height_delete_house = transform_delete_house->size().y * std::abs(scale.y);
  }
  if (transform_delete) position_delete_house = transform_delete->position();
}

// Runs one step of the touch per frame: a press may pick up a node, and later frames either hold
// or release it. While _IsReady is false a merge, swap or send-back animation owns the nodes, so a
// press then only reaches the tutorial.
void GameManager::Update() {
  const bool touchDown = platform::Input::GetPointerDown();
  if (!_IsReady || !_IsTouchReady) {
    if (touchDown) TutorialTapped();
    return;
  }
  // Counts down while the board is ready and stops just below zero. RevivalResult sets it.
  if (invincibleTime >= 0.0f) invincibleTime -= platform::Time::deltaTime();
  if (transform_delete_house && transform_delete_position &&
      std::abs(transform_delete_house->position().x - transform_delete_position->position().x) >
          kDeleteHouseDrift) {
    transform_delete_house->SetPosition(transform_delete_position->position());
  }
  if (!_IsBeginDrag) {
    if (touchDown && !Is_game_over_loading && !IsAutomMerging()) OnTouchDown();
    return;
  }
  // Release is tested before hold, so a frame that reports the release never moves the node again.
  if (platform::Input::GetPointerUp()) {
    OnTouchRelease();
  } else if (platform::Input::GetPointer()) {
    OnTouchHold();
  }
}

// Picks up the node under the finger. _IsBeginDrag is set only after a widget, the bonus currency
// and an empty cell have each had their chance to end the touch, so the hold and release steps run
// only for a touch that really holds a node.
void GameManager::OnTouchDown() {
  TutorialTapped();
  const platform::Vec3 p = FingerPoint();
  _SetPosition = p;
  _PreviousIndex = {GetIndexXWithPositionX(p.x), GetIndexYWithPositionY(p.y)};
  _NodeComponentInDrag = GetNodeInGrid(_PreviousIndex.x, _PreviousIndex.y);
  if (platform::UiEvents::IsPointerOverWidget()) return;
  // The bonus currency crossing the screen takes the touch before the board does.
  if (BonusManager* bonus = BonusManager::Instance; bonus && bonus->PostPositionBonusCoins(p)) {
    _NodeComponentInDrag = nullptr;
    return;
  }
  if (!_NodeComponentInDrag) return;
  _IsBeginDrag = true;
  // Kept from touch-down, because OnTouchRelease decides by this state, not by the one at release,
  // whether a drag may drop anything.
  _IsNodeInBusy = _NodeComponentInDrag->IsBusy();
  _TransformInDrag = &_NodeComponentInDrag->node();
  // Under the finger the node stays in view over every widget of the scene.
  platform::SetSortingLayer(*_TransformInDrag, platform::SortingLayer::Overlay);
  // The gap between finger and node centre keeps the node from jumping under the finger. A node at
  // (2, 3) touched at (2.2, 3.1) gives (0.2, 0.1); with the finger at (4.2, 3.1) the node then
  // stands at (4, 3).
  _OffsetPosition = Flat(p - _NodeComponentInDrag->GetPosition());
  _NodeComponentInDrag->SetStatePause(true, true);
}

void GameManager::OnTouchHold() {
  _DragPosition = FingerPoint();
  if (!_IsDrag) {
    // Movement below the threshold remains a tap. Once _IsDrag is set it lasts until release, so
    // returning to the starting point does not turn the drag back into a tap.
    if (Distance(_DragPosition, _SetPosition) < kDragThreshold) return;
    _IsDrag = true;
    NodeComponent* held = _NodeComponentInDrag;
    if (held && !held->IsBusy()) {
      SetEnableNodeIconItem(held->GetLevel(), held->GetIndexX(), held->GetIndexY(), held->GetKey());
      EnableOutlineSelected(held->GetId(), held->GetLevel());
      SetDeleteHouse(true);
    }
  }
  // Only requests the move: LateUpdate sets the position and clears the flag.
  _IsRenderDrag = true;
}

// Ends the touch as a tap or as a drop. A drop is tried in a fixed order: merge or swap with
// another car, then the bin, then sending back from a cell that is outside or taken, and last a
// move to a free cell. Dropping a car on its own cell finds that cell still taken by the car
// itself, so it is sent back.
void GameManager::OnTouchRelease() {
  _IsBeginDrag = false;
  if (_TransformInDrag) platform::SetSortingLayer(*_TransformInDrag, platform::SortingLayer::World);
  if (_IsEnableOutline) DisableOutlineSelected();
  NodeComponent* held = _NodeComponentInDrag;
  if (!held) return;
  held->SetStatePause(true, false);
  if (!_IsDrag) {
    if (held->IsBusy()) {
      held->TouchBusy();
    } else {
      held->TouchHit();
    }
    return;
  }
  _IsDrag = false;
  _IsRenderDrag = false;
  if (_IsNodeInBusy) return;

  // The drop cell is the one under the node's centre, not the one under the finger, so the touch
  // offset is taken off first.
  const platform::Vec3 drop = FingerPoint() - _OffsetPosition;
  _LastIndex = {GetIndexXWithPositionX(drop.x), GetIndexYWithPositionY(drop.y)};
  _NodeComponentMerge = GetNodeInGrid(_LastIndex.x, _LastIndex.y);
  NodeComponent* target = _NodeComponentMerge;
  if (target && !target->IsBusy() && _IsInteractGame && !GameCommonVariable::isPause &&
      target != held) {
    // Two cars of level 29 merge into level 30, while two of level 30 pass this test by and swap
    // like cars of different levels.
    if (target->GetLevel() <= kMaxMergeLevel && target->GetLevel() == held->GetLevel()) {
      Merge(*held, *target);
      return;
    }
    // There is no return after the swap, so the checks below still run. Swap has already given the
    // held car the index of the drop cell, so a SendBack from here settles it there and not in the
    // cell it came from.
    Swap(*held, *target);
  }

  // The bin is tested against the position last drawn for the car. Before the first tutorial is
  // completed a car dropped there is treated like any other drop, so a new player cannot throw it
  // away.
  if (is_enable_delete_house && IsInsideDeleteHouse(held->GetPosition()) &&
      TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)) {
    Delete(*held);
  } else if (IsOutOfMaxBase(_LastIndex.x, _LastIndex.y) ||
             IsOutOfGrid(_LastIndex.x, _LastIndex.y) ||
             IsExistsNodeInGrid(_LastIndex.x, _LastIndex.y)) {
    SendBack(*held);
    PlayBackwardSound();
  } else {
    Move(*held);
    PlayBackwardSound();
  }
  SetDeleteHouse(false);
}

// Books a merge before its animation. For two cars of level 5 it saves a car of level 6 in the
// target cell, unlocks level 6 if 5 was the highest so far, and grants the experience of the level
// 5 row. The two flags in outcome tell MergeCompleted what to show later.
void GameManager::BookMerge(MergeOutcome& outcome, GridIndex from, GridIndex cell) {
  {
    // The whole merge is booked at once, in one save transaction, and then shown: a game
    // killed during the animation comes back with the merged car and all it earned.
    platform::SettingsStore::Batch batch;
    SetNodeInGrid(from.x, from.y, nullptr);
    // Saved directly, because the grid keeps the old target node in this cell until MergeCompleted
    // puts the new car there.
    PlayerData::SaveItemStatic(outcome.level + 1, cell.x, cell.y);
    outcome.unlocksLevel = outcome.level + 1 > PlayerData::LastLevelUnlocked;
    if (outcome.unlocksLevel) SetUnlockHighItem(outcome.level + 1);
    const ItemNodeData* merged =
        _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(outcome.level) : nullptr;
    // Counted at the level the merge was made at: the merge that lifts the player to the
    // missions' first level is not one of them.
    MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::Merge);
    outcome.raisesPlayerLevel = GrantExp(merged ? merged->Exp : 0);
  }
  SetFreeIndexGrid(from.x, from.y);
  // Locks the touch step. MergeCompleted opens it again through settled, so each way through it
  // has to reach that call.
  _IsReady = false;
}

void GameManager::Merge(NodeComponent& held, NodeComponent& target) {
  const GridIndex from{held.GetIndexX(), held.GetIndexY()};
  const GridIndex cell = _LastIndex;
  // The lambda below copies outcome, so BookMerge must have filled it before the animation is
  // started. The target cell is not copied: MergeCompleted reads _LastIndex again, which touches
  // leave alone while _IsReady is false.
  MergeOutcome outcome{.level = target.GetLevel()};
  BookMerge(outcome, from, cell);
  NodeComponent* heldNode = &held;
  NodeComponent* targetNode = &target;
  FxMergeTwo(
      GetPositionWithIndex(cell.x, cell.y), held.node(), target.node(),
      [this, outcome, heldNode, targetNode] { MergeCompleted(outcome, heldNode, targetNode); });
  SetDisableNodeIconItem(from.x, from.y);
  SetDeleteHouse(false);
}

// Shows what BookMerge has already saved: both old cars go back to their pools, then the car of
// the next level takes the cell. Nothing here may grant the experience or the unlock a second
// time.
void GameManager::MergeCompleted(MergeOutcome outcome, NodeComponent* held, NodeComponent* target) {
  const int level = outcome.level;
  held->ReturnToPool();
  held->SetDisable();
  // The held node is passed for its grid index, which names the cell the merge has emptied. That
  // is where a kept car would be placed.
  if (!outcome.automatic) SetKeepcarData(level, held);
  _NodeComponentInDrag = nullptr;
  target->ReturnToPool();
  target->SetDisable();

  const GridIndex cell = _LastIndex;
  const ItemNodeData* next =
      _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(level + 1) : nullptr;
  // Reopens the board. It is handed to SetBaseItemGrid, or called directly below when that returns
  // false, so a missing car does not leave the touch step locked.
  const auto settled = [this, automatic = outcome.automatic] {
    _IsReady = true;
    if (automatic) AutomMergeEnded();
  };
  if (!SetBaseItemGrid(next, cell.x, cell.y, settled)) {
    // Without a car for the new level the cell must not keep the merged car.
    platform::Log::Error("board: no pooled car of level " + std::to_string(level + 1));
    SetNodeInGrid(cell.x, cell.y, nullptr);
    SetFreeIndexGrid(cell.x, cell.y);
    settled();
  }
  PlayMergeCompletedSound();

  const platform::Vec3 position = GetPositionWithIndex(cell.x, cell.y);
  // The experience is already in the player data; the bar and any level-up display wait for the
  // star to arrive.
  FxStarsExp(position, ExpLabelPosition(position), [this, outcome] {
    ShowExp(outcome.raisesPlayerLevel);
    PlayStarsSound();
  });
  // The flag from the booking is needed here: LastLevelUnlocked has been raised since, so
  // comparing the levels again would find nothing new.
  if (outcome.unlocksLevel) ShowUnlockItemLevel(level + 1);
  FXSunshine(position);
  if (platform::Node* flower = PoolExtension::GetPool(PoolEnums::PoolId::FxTapFlower, true)) {
    flower->SetPosition(position);
  }
  // Auto-merge leaves the tutorial and the hint hand alone.
  if (!outcome.automatic) {
    TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
    HideHand();
  }
  if (platform::Random::Value() < kItemTouchTalkChance) PlayItemTouchTalkSound();
  RefreshRandomReward();
}

// Exchanges two cars. The grid is booked first and the held car is placed at once, while the
// target travels to the start cell and takes its new index only on arrival.
void GameManager::Swap(NodeComponent& held, NodeComponent& target) {
  _IsReady = false;
  const GridIndex start{held.GetIndexX(), held.GetIndexY()};
  const GridIndex drop = _LastIndex;
  {
    // Both cells or neither: a half-saved swap would keep one car twice.
    platform::SettingsStore::Batch batch;
    SetNodeInGrid(start.x, start.y, &target);
    SetNodeInGrid(drop.x, drop.y, &held);
  }
  held.SetIndex(drop.x, drop.y);
  held.SetPosition(GetPositionWithIndex(drop.x, drop.y));
  NodeComponent* moved = &target;
  FxMoveNode(GetPositionWithIndex(start.x, start.y), target.node(), [this, moved, start] {
    moved->SetIndex(start.x, start.y);
    moved->SetPosition(GetPositionWithIndex(start.x, start.y));
    SetNodeInGrid(start.x, start.y, moved);
    _IsReady = true;
  });
  // Both cells are cleared of the icon that OnTouchHold may have left to mark the origin of the
  // drag.
  SetDisableNodeIconItem(start.x, start.y);
  SetDisableNodeIconItem(drop.x, drop.y);
}

// Moves the car back to the cell of its own index without changing the grid. The marker icon is
// cleared at _PreviousIndex, the cell where the touch began, which after a swap is no longer the
// car's own.
void GameManager::SendBack(NodeComponent& held) {
  _IsReady = false;
  SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
  const platform::Vec3 home = GetPositionWithIndex(held.GetIndexX(), held.GetIndexY());
  NodeComponent* node = &held;
  FxMoveNode(home, held.node(), [this, node, home] {
    _IsReady = true;
    node->SetPosition(home);
  });
}

// Unlike Swap and SendBack this does not lock the board: the car stands in its new cell at once
// and only its scale is animated. The free list is changed together with the grid, or a new box
// could be given an occupied cell.
void GameManager::Move(NodeComponent& held) {
  const GridIndex start{held.GetIndexX(), held.GetIndexY()};
  const GridIndex drop = _LastIndex;
  {
    // Both cells or neither: a half-saved move would lose the car or keep it twice.
    platform::SettingsStore::Batch batch;
    SetNodeInGrid(start.x, start.y, nullptr);
    SetFreeIndexGrid(start.x, start.y);
    held.SetIndex(drop.x, drop.y);
    held.SetPosition(GetPositionWithIndex(drop.x, drop.y));
    FxPutNode(held.node());
    SetNodeInGrid(drop.x, drop.y, &held);
    SetUnFreeIndexGrid(drop.x, drop.y);
  }
  SetDisableNodeIconItem(start.x, start.y);
}

// The index is read before the node goes back to the pool, and the cell is emptied and freed so
// that a new car can use it.
void GameManager::Delete(NodeComponent& held) {
  const GridIndex start{held.GetIndexX(), held.GetIndexY()};
  SetNodeInGrid(start.x, start.y, nullptr);
  SetFreeIndexGrid(start.x, start.y);
  held.ReturnToPool();
  held.SetDisable();
  // Cleared so that LateUpdate cannot drag a node that is back in the pool.
  _NodeComponentInDrag = nullptr;
  SetDisableNodeIconItem(start.x, start.y);
  if (platform::Node* flower = PoolExtension::GetPool(PoolEnums::PoolId::FxTapFlower, true)) {
    flower->SetPosition(position_delete_house);
  }
  PlayBackwardSound();
  RefreshRandomReward();
}

// The centre is read anew on each call, while the size comes from InitDeleteHouse. The borders
// themselves are outside: with the centre at x = 5 and a width of 2, only positions between 4 and
// 6 count.
bool GameManager::IsInsideDeleteHouse(platform::Vec3 position) {
  if (!transform_delete) return false;
  position_delete_house = transform_delete->position();
  return position.x > position_delete_house.x - width_delete_house * 0.5f &&
         position.x < position_delete_house.x + width_delete_house * 0.5f &&
         position.y > position_delete_house.y - height_delete_house * 0.5f &&
         position.y < position_delete_house.y + height_delete_house * 0.5f;
}

// Switches the bin as a drop target and its pulse together. The old tween is killed before
// position and scale are reset, otherwise it would go on writing the scale.
void GameManager::SetDeleteHouse(bool enabled) {
  is_enable_delete_house = enabled;
  if (!transform_delete_house) return;
  platform::Tweens::Kill(transform_delete_house);
  if (transform_delete_position) {
    transform_delete_house->SetPosition(transform_delete_position->position());
  }
  transform_delete_house->SetLocalScale(Vector::Vector3One);
  if (enabled) {
    // Loops without end, so it runs until a later call kills it.
    platform::Tweens::PunchScale(*transform_delete_house, Vector::Vector3PunchScale,
                                 Durations::DurationShakeScale)
        .SetLoops(-1);
  }
}

void GameManager::LateUpdate() {
  // Draws at most one move per hold step. The _IsReady test keeps the drag from competing with an
  // animation that is moving the node.
  if (_IsReady && _IsRenderDrag && _NodeComponentInDrag && !_NodeComponentInDrag->IsBusy()) {
    _NodeComponentInDrag->SetPosition(_DragPosition - _OffsetPosition);
    _IsRenderDrag = false;
  }
  UpdateHandTips();
}

// Only records the level, so it fits inside the save transaction of BookMerge; the showcase
// follows separately in ShowUnlockItemLevel.
void GameManager::SetUnlockHighItem(int level) {
  PlayerData::LastLevelUnlocked = level;
  PlayerData::SaveUnlockItemLevel();
}

void GameManager::ShowUnlockItemLevel(int level) {
  if (UnlockManager* showcase = UnlockManager::Instance) showcase->UnlockItemLevel(level);
}

void GameManager::TutorialTapped() { TutorialManagerExtension::PostTapAnyWhere(this); }

void GameManager::SetKeepcarData(int level, NodeComponent* node) {
  // Only merges exactly four levels below the highest unlocked car count, and only from level 8
  // on. With level 12 unlocked these are merges of two level 8 cars.
  if (PlayerData::LastLevelUnlocked != level + 4 || PlayerData::LastLevelUnlocked < 8) return;
  // The first three matching merges are just counted. The fourth draws with an even chance whether
  // the offer opens, and the count starts again whichever way it falls.
  if (MergeKeep_Count < 3) {
    ++MergeKeep_Count;
    return;
  }
  if (platform::Random::Value() <= 0.5f) {
    keepCarData = _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
    keepNodeComponent = node;
    ShowKeepCar(level);
  }
  MergeKeep_Count = 0;
}

// Without the window nobody could answer the offer, so it is withdrawn at once and its two
// pointers are cleared.
void GameManager::ShowKeepCar(int level) {
  FreeKeepCarManager* window = FreeKeepCarManager::Instance;
  if (!window) {
    ActivationKeepCar(false);
    return;
  }
  window->SetCarIcon(level);
  window->EnableHud();
}

// The cell may have been filled since the merge, for example by a new box, so it is checked again
// when the offer is answered.
bool GameManager::IsKeepCarPlaceable() const {
  if (!keepCarData || !keepNodeComponent) return false;
  const int x = keepNodeComponent->GetIndexX();
  const int y = keepNodeComponent->GetIndexY();
  return !IsExistsNodeInGrid(x, y) && !IsOutOfMaxBase(x, y);
}

// Answers the offer. An accepted car is placed in the emptied cell and the pointers are cleared by
// the callback; a refusal, or a cell no longer usable, ends the offer without a car.
void GameManager::ActivationKeepCar(bool is) {
  if (is && IsKeepCarPlaceable()) {
    const int x = keepNodeComponent->GetIndexX();
    const int y = keepNodeComponent->GetIndexY();
    SetBaseItemGrid(keepCarData, x, y, [this] {
      keepCarData = nullptr;
      keepNodeComponent = nullptr;
    });
    return;
  }
  keepCarData = nullptr;
  keepNodeComponent = nullptr;
}

// ---- Experience and player level ----

bool GameManager::GrantExp(int exp) {
  // At the highest level experience is neither added nor saved.
  if (PlayerData::Level == GameConfig::_MaxLevel) return false;
  // Keeps the new level and the reduced experience in one save, so the same experience cannot
  // raise the level twice after a sudden exit. When called from BookMerge it runs inside the
  // transaction opened there.
  platform::SettingsStore::Batch batch;
  // A huge saved experience must not wrap round and be lost.
  PlayerData::Exp = PlayerData::AddSaturated(PlayerData::Exp, std::max(exp, 0));
  // One level per grant at most; the surplus stays for the next grant.
  const bool raised = PlayerData::Exp >= Contains::ExpNeedReach;
  if (raised) {
    // Subtract before RaiseLevel, which replaces ExpNeedReach with the next level's need. With 90
    // saved, 30 granted and 100 needed, the sum of 120 raises the level and leaves 20.
    PlayerData::Exp -= Contains::ExpNeedReach;
    RaiseLevel();
  }
  PlayerData::SaveExp();
  return raised;
}

// The visible half of GrantExp, called once the star lands. The flag must be the value GrantExp
// returned, since the player data no longer tells whether this grant raised the level.
void GameManager::ShowExp(bool raisedLevel) {
  if (raisedLevel) ShowLevelUp();
  RefreshExpBar();
}

// Raises and shows a level in one go, leaving the experience as it is.
void GameManager::LevelUp() {
  RaiseLevel();
  ShowLevelUp();
}

// At the highest level the number stays put but is still saved, and the needed experience is
// looked up again.
void GameManager::RaiseLevel() {
  PlayerData::Level = std::min(PlayerData::Level + 1, GameConfig::_MaxLevel);
  PlayerData::SaveLevel();
  Contains::ExpNeedReach = _LevelData ? _LevelData->GetExpWithLevel(PlayerData::Level) : -1;
}

// More than display: the free list and the battle level are refreshed and the mission event is
// posted here. After a merge all of this therefore waits for the star, although the level itself
// is already saved.
void GameManager::ShowLevelUp() {
  RefreshLevelLabel();
  InstanceBase();
  UpdateFreeList();
  InitBattleLevel();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::ReachLevel);
  if (LevelPlayerManager* popup = LevelPlayerManager::Instance) popup->Init(PlayerData::Level);
}

// ---- Board effects ----

void GameManager::FxMergeTwo(platform::Vec3 position, platform::Node& tf1, platform::Node& tf2,
                             std::function<void()> OnCompleted) {
  // Running tweens on both nodes are ended first, or they would fight the new ones over the
  // position.
  platform::Tweens::Complete(&tf1);
  platform::Tweens::Complete(&tf2);
  tf1.SetPosition(position);
  tf2.SetPosition(position);
  const float duration = Durations::DurationMovingMerge;
  platform::Tweens::NewSequence()
      .Append(platform::Tweens::Move(tf1, position - Vector::Vector3Right * kMergeSpread, duration))
      .Append(platform::Tweens::Move(tf1, position, duration))
      .SetTarget(&tf1);
  // Both sequences take two durations, one outward and one back, so a single callback on the
  // second is enough to mark the end of both.
  platform::Tweens::NewSequence()
      .Append(platform::Tweens::Move(tf2, position + Vector::Vector3Right * kMergeSpread, duration))
      .Append(platform::Tweens::Move(tf2, position, duration))
      .SetTarget(&tf2)
      .OnComplete(std::move(OnCompleted));
}

void GameManager::FxMoveNode(platform::Vec3 position, platform::Node& tf1,
                             std::function<void()> OnCompleted) {
  platform::Tweens::Complete(&tf1);
  platform::Tweens::Move(tf1, position, Durations::DurationMoving)
      .OnComplete([OnCompleted = std::move(OnCompleted)] {
        // Callers may leave the callback out, and calling an empty std::function throws.
        if (OnCompleted) OnCompleted();
      });
}

void GameManager::FxPutNode(platform::Node& tf1, std::function<void()> OnCompleted) {
  platform::Tweens::Complete(&tf1);
  // The car is enlarged at once and then shrinks to its normal size. The OutBack easing carries it
  // slightly below 1 before it settles, which gives the bounce.
  tf1.SetLocalScale({kPutScale, kPutScale, 1.0f});
  platform::Tweens::Scale(tf1, Vector::Vector3One, Durations::DurationMoving)
      .SetEase(platform::Ease::OutBack)
      .OnComplete([OnCompleted = std::move(OnCompleted)] {
        if (OnCompleted) OnCompleted();
      });
}

void GameManager::FxTapNode(platform::Node& tf1, std::function<void()> OnCompleted) {
  FxPutNode(tf1, std::move(OnCompleted));
}

void GameManager::FxAppear(platform::Node& tf, std::function<void()> OnCompleted) {
  platform::Tweens::Complete(&tf);
  // Starts from nothing, and the same easing takes the node slightly past full size before it
  // comes to rest.
  tf.SetLocalScale(Vector::Vector3Zero);
  platform::Tweens::Scale(tf, Vector::Vector3One, Durations::DurationMoving)
      .SetEase(platform::Ease::OutBack)
      .OnComplete([OnCompleted = std::move(OnCompleted)] {
        if (OnCompleted) OnCompleted();
      });
}

// InBack swells the node a little before it shrinks to zero. Only the scale changes: the node is
// neither disabled nor pooled here, and whoever uses it again has to restore the scale.
void GameManager::FxDeAppear(platform::Node& tf, std::function<void()> OnCompleted) {
  platform::Tweens::Complete(&tf);
  platform::Tweens::Scale(tf, Vector::Vector3Zero, Durations::DurationMoving)
      .SetEase(platform::Ease::InBack)
      .OnComplete([OnCompleted = std::move(OnCompleted)] {
        if (OnCompleted) OnCompleted();
      });
}

void GameManager::FxStarsExp(platform::Vec3 start, platform::Vec3 end,
                             std::function<void()> OnCompleted) {
  platform::Node* star = PoolExtension::GetPool(PoolEnums::PoolId::FxStarExp, true);
  if (!star) {
    // With no star to fly the callback still runs, so the experience bar is refreshed even without
    // the effect.
    if (OnCompleted) OnCompleted();
    return;
  }
  star->SetPosition(start);
  platform::Tweens::Move(*star, end, Durations::DurationMovingUpFx)
      .OnComplete([star, end, OnCompleted = std::move(OnCompleted)] {
        if (OnCompleted) OnCompleted();
        // The star goes back to its pool on landing, and the firework takes its place at the end
        // point.
        PoolExtension::SetPool(PoolEnums::PoolId::FxStarExp, *star);
        if (platform::Node* firework =
                PoolExtension::GetPool(PoolEnums::PoolId::FxExplode_Firework, true)) {
          firework->SetPosition(end);
        }
      });
}

void GameManager::FXSunshine(platform::Vec3 position) {
  if (platform::Node* sunshine = PoolExtension::GetPool(PoolEnums::PoolId::FxSunshine, true)) {
    sunshine->SetPosition(position);
  }
}

void GameManager::FxShakeScale(platform::Node& transform) {
  // Ends an earlier punch first, so that repeated calls do not start from a scale caught halfway.
  platform::Tweens::Complete(&transform);
  platform::Tweens::PunchScale(transform, Vector::Vector3PunchScale, Durations::DurationShakeScale,
                               10);
}

// ---- The HUD ----

void GameManager::RefreshExpBar() {
  if (UIGameManager* hud = UIGameManager::Instance) hud->RefreshExp();
}

void GameManager::RefreshLevelLabel() {
  if (UIGameManager* hud = UIGameManager::Instance) hud->RefreshLevel();
}

void GameManager::RefreshRandomReward() {
  if (UIGameManager* hud = UIGameManager::Instance) hud->RefreshRandomRewardCondition();
}

bool GameManager::IsBuyButtonShown() {
  const UIGameManager* hud = UIGameManager::Instance;
  return hud && hud->isBuyCar();
}

platform::Vec3 GameManager::ExpLabelPosition(platform::Vec3 fallback) const {
  const UIGameManager* hud = UIGameManager::Instance;
  // The merge passes its own cell as the fallback: without a label the star stays there for its
  // duration and its callback still runs.
  if (!hud || !hud->_TextExp || !_MainCamera) return fallback;
  // Interface nodes stand at screen points of the reference canvas.
  return Flat(_MainCamera->ScreenToWorldPoint(hud->_TextExp->node().position().XY()));
}

// Gives a default vector when the button or the camera is absent, so callers check
// IsBuyButtonShown first.
platform::Vec3 GameManager::BuyButtonPosition() const {
  const UIGameManager* hud = UIGameManager::Instance;
  if (!hud || !hud->buyCarButton || !_MainCamera) return {};
  return Flat(_MainCamera->ScreenToWorldPoint(hud->buyCarButton->node().position().XY()));
}

// ---- Hint hand ----

void GameManager::ArmHandTips() {
  // These limits are the exact opposite of those in UpdateHandTips that switch the hints off.
  // Change both together, or a hint is armed only to be dropped when its wait ends.
  isHandTips =
      PlayerData::LevelRound < 2 && PlayerData::TotalTimeAutom <= 0 && PlayerData::Level < 3;
  HandStatus = 0;
  Time_HandTips = kHandTipsSeconds;
}

// Hides the hand and restarts the full wait. The kill is needed because the movement between two
// cars loops without end.
void GameManager::HideHand() {
  HandStatus = 0;
  Time_HandTips = kHandTipsSeconds;
  if (_TransformHand) {
    platform::Tweens::Kill(_TransformHand);
    _TransformHand->SetActive(false);
  }
}

// Shows a hint after three idle seconds. HandStatus is 0 while the hand is hidden, 1 when it
// points at the buy button and 2 when it moves between two cars.
void GameManager::UpdateHandTips() {
  if (!isHandTips) return;
  const bool busy =
      Is_game_over_loading || GameCommonVariable::isPause || _IsBeginDrag || _IsDrag || !_IsReady;
  // While the hand is visible the timer rests, and the only thing checked is whether the player or
  // the game has become busy.
  if (HandStatus != 0) {
    if (busy) HideHand();
    return;
  }
  Time_HandTips -= platform::Time::deltaTime();
  if (Time_HandTips > 0.0f) return;
  // The player has outgrown the hints: they stay off until ArmHandTips is called again.
  if (PlayerData::LevelRound > 1 || PlayerData::TotalTimeAutom > 0 || PlayerData::Level > 2) {
    isHandTips = false;
    HideHand();
    return;
  }
  // Reset before the busy test, so a wait that ends during a drag costs another full three seconds
  // instead of showing the hand right after it.
  Time_HandTips = kHandTipsSeconds;
  if (busy || !_TransformHand) return;
  // Buying comes first: a pair of cars is hinted at only when no cell is free or the button is not
  // shown.
  if (IsFreeIndexGrid() && IsBuyButtonShown()) {
    HandStatus = 1;
    platform::Tweens::Kill(_TransformHand);
    _TransformHand->SetActive(true);
    _TransformHand->SetPosition(BuyButtonPosition());
    return;
  }
  const std::vector<platform::Vec3> pair = GetFreeGridNode();
  // Anything but exactly two positions means there is no pair to point at. The timer is already
  // reset, so the next try comes after another wait.
  if (pair.size() != 2) return;
  HandStatus = 2;
  _TransformHand->SetActive(true);
  _TransformHand->SetPosition(pair[0]);
  platform::Tweens::Move(*_TransformHand, pair[1], Durations::DurationMovingHand).SetLoops(-1);
}
