// Car behaviour on the board.
#include "board/BasePlaneComponent.h"

#include "battle/TagEnums.h"
#include "board/EarningManager.h"
#include "board/FxTapScale.h"
#include "board/GameActionManager.h"
#include "board/GameIdleAction.h"
#include "board/GameManager.h"
#include "core/Durations.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/MissionEnums.h"
#include "core/MissionManagerExtension.h"
#include "platform/tween.h"

namespace {
constexpr float kRecoilScale = 1.3f;
}

NodeComponent* BasePlaneComponent::Init(const ItemNodeData* _item_node_data) {
  // Set first, because the recoil punch scales the car through this pointer.
  transform = &node();
  NodeComponent::Init(_item_node_data);
  ShowRenderer(true);
  if (weapon_behaviour) {
    const GameData* data = GameData::Instance;
    // With no row for this level the gun keeps the one it had, while the callback below is set all
    // the same.
    if (const WeaponProperty* row = data ? data->WeaponData.GetWeapon(GetLevel()) : nullptr) {
      weapon_behaviour->Init(*row, std::string(TagEnums::TagKey(TagEnums::TagId::Enemy)));
    }
    weapon_behaviour->OnShooter = [this] { WeaponBehaviourOnOnShooter(); };
  }
  SetStatePause(true, false);
  RefreshLevel();
  return this;
}

NodeComponent* BasePlaneComponent::SetIndex(int xColumn, int yRow) {
  // Shooting rows and idle coins exclude each other: a car in a shooting row fires and earns
  // nothing by idling, and elsewhere the reverse holds. Both settings use the yRow argument, since
  // the base class receives the new row only in the last line.
  IsIdleMinerGold = !GameManager::IsBaseActiveWeapon(yRow);
  RefreshIndexActiveWeapon(yRow);
  return NodeComponent::SetIndex(xColumn, yRow);
}

NodeComponent* BasePlaneComponent::SetEnable() {
  RegisterIdleGold();
  // This only starts the fire routine. Its volleys still depend on the pause set from the row, so
  // a car outside the shooting rows can run the routine without firing.
  if (weapon_behaviour) weapon_behaviour->Active();
  ShowRenderer(true);
  return this;
}

NodeComponent* BasePlaneComponent::SetDisable() {
  UnRegisterIdleGold();
  if (weapon_behaviour) weapon_behaviour->DeActive();
  ShowRenderer(false);
  return this;
}

NodeComponent* BasePlaneComponent::SetBusy(bool isBusy) {
  // EarnCoins tests IsIdleMinerGold, a different flag, so this call leaves idle coins and the gun
  // as they were.
  IsMinerGold = isBusy;
  return this;
}

// With state true the gun follows its row: it fires in a shooting row and pauses elsewhere. With
// state false it pauses in every row. force_resume_state ignores both state and row, resumes the
// gun and clears the flag, so a later call with true applies the row's rule again.
void BasePlaneComponent::SetStatePause(bool state, bool force_resume_state) {
  if (force_resume_state) {
    if (weapon_behaviour) weapon_behaviour->Resume();
    IsIdlePause = false;
    return;
  }
  if (IsIdlePause == state) return;
  IsIdlePause = state;
  if (state) {
    RefreshIndexActiveWeapon(_YRow);
  } else if (weapon_behaviour) {
    weapon_behaviour->Pause();
  }
}

void BasePlaneComponent::RefreshIndexActiveWeapon(int row) {
  if (!weapon_behaviour) return;
  if (GameManager::IsBaseActiveWeapon(row)) {
    weapon_behaviour->Resume();
  } else {
    weapon_behaviour->Pause();
  }
}

void BasePlaneComponent::RefreshLevel() {
  NodeComponent::RefreshLevel();
  // The gun holds its own copy of the upgrade level for future bullets, so it must be told after
  // each refresh.
  if (weapon_behaviour) weapon_behaviour->RefreshLevelUpdated(level_upgrade);
}

void BasePlaneComponent::WeaponBehaviourOnOnShooter() {
  // Only the previous punch is replaced, so that a fast gun does not pile tweens on the car
  // while the board's own moves and merges of this car run to their end.
  recoil_.Kill();
  // The scale jumps to 1.3 and eases back to 1, so each volley starts from the same size even when
  // it cuts the last punch short.
  transform->SetLocalScale({kRecoilScale, kRecoilScale, 1.0f});
  recoil_ = platform::Tweens::Scale(*transform, 1.0f, Durations::DurationShake)
                .SetEase(platform::Ease::OutBack);
}

void BasePlaneComponent::ShowRenderer(bool shown) {
  if (transform_renderer) transform_renderer->SetActive(shown);
}

void BasePlaneComponent::RegisterIdleGold() {
  // The flag turns a repeated call away, so a car enabled twice is counted once.
  if (IsIdleGold || !_ItemNodeData) return;
  IsIdleGold = true;
  // Remembered so that UnRegisterIdleGold takes off exactly the row added here, even if
  // _ItemNodeData has changed in between.
  idle_row_ = _ItemNodeData;
  if (GameIdleAction* ticker = GameIdleAction::Instance) {
    ticker->RegisterIdle(this, idle_row_->PerCircleTime);
  }
  if (EarningManager* earning = EarningManager::Instance) earning->RegisterData(*idle_row_);
}

void BasePlaneComponent::UnRegisterIdleGold() {
  // SetDisable, ReturnToPool and OnDestroy may all reach this for one car; only the first call
  // after a registration has an effect.
  if (!IsIdleGold) return;
  IsIdleGold = false;
  if (GameIdleAction* ticker = GameIdleAction::Instance) ticker->UnRegisterIdle(this);
  if (EarningManager* earning = EarningManager::Instance) earning->UnRegisterData(*idle_row_);
  idle_row_ = nullptr;
}

void BasePlaneComponent::EarnCoins() {
  // Registration does not look at the row, so a car in a shooting row is still registered and is
  // turned away here.
  if (!IsIdleMinerGold || GameCommonVariable::isPause || !_ItemNodeData) return;
  double value = 0.0;
  int unit = 0;
  EarningManager::GetIdleEarning(*_ItemNodeData, level_upgrade, value, unit);
  if (EarningManager* earnings = EarningManager::Instance) earnings->RecordPaid(value, unit);
  if (GameManager* board = GameManager::Instance)
    board->FxDisplayEarnCoin(value, unit, GetPosition());
  FxTapScale::Play(node());
}

// Unlike idle income, a tap pays in any row: IsIdleMinerGold is not tested, and the amount is not
// passed to RecordPaid.
void BasePlaneComponent::TouchHit() {
  if (!_ItemNodeData) return;
  double value = 0.0;
  int unit = 0;
  EarningManager::GetTapEarning(*_ItemNodeData, level_upgrade, value, unit);
  const platform::Vec3 position = GetPosition();
  if (GameManager* board = GameManager::Instance) board->FxEarnCoin(value, unit, position);
  FxTapScale::Play(node());
  if (GameActionManager* effects = GameActionManager::Instance)
    effects->InstanceFxTapCoins(position);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::TapOnItem);
}

void BasePlaneComponent::ReturnToPool() {
  // A pooled car is kept for reuse, so without this it would stay registered and its income would
  // still be counted.
  UnRegisterIdleGold();
  NodeComponent::ReturnToPool();
}

// Covers a car destroyed without being disabled or pooled first, which would otherwise stay
// registered after its end.
void BasePlaneComponent::OnDestroy() { UnRegisterIdleGold(); }
