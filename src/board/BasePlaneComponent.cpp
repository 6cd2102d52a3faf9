// Car behaviour on the board.
#include "board/BasePlaneComponent.h"

#include "board/GameManager.h"
#include "core/Durations.h"
#include "core/GameData.h"
#include "platform/tween.h"

namespace {
constexpr float kRecoilScale = 1.3f;
}

NodeComponent* BasePlaneComponent::Init(const ItemNodeData* _item_node_data) {
  transform = &node();
  NodeComponent::Init(_item_node_data);
  ShowRenderer(true);
  if (weapon_behaviour) {
    const GameData* data = GameData::Instance;
    if (const WeaponProperty* row = data ? data->WeaponData.GetWeapon(GetLevel()) : nullptr) {
      weapon_behaviour->Init(*row, "Enemy");
    }
    weapon_behaviour->OnShooter = [this] { WeaponBehaviourOnOnShooter(); };
  }
  SetStatePause(true, false);
  RefreshLevel();
  return this;
}

NodeComponent* BasePlaneComponent::SetIndex(int xColumn, int yRow) {
  IsIdleMinerGold = !GameManager::IsBaseActiveWeapon(yRow);
  RefreshIndexActiveWeapon(yRow);
  return NodeComponent::SetIndex(xColumn, yRow);
}

NodeComponent* BasePlaneComponent::SetEnable() {
  RegisterIdleGold();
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
  IsMinerGold = isBusy;
  return this;
}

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
  if (weapon_behaviour) weapon_behaviour->RefreshLevelUpdated(level_upgrade);
}

void BasePlaneComponent::WeaponBehaviourOnOnShooter() {
  // Finishing the running tween first keeps a fast gun from piling tweens on the car.
  platform::Tweens::Complete(transform);
  transform->SetLocalScale({kRecoilScale, kRecoilScale, 1.0f});
  platform::Tweens::Scale(*transform, 1.0f, Durations::DurationShake)
      .SetEase(platform::Ease::OutBack);
}

void BasePlaneComponent::ShowRenderer(bool shown) {
  if (transform_renderer) transform_renderer->SetActive(shown);
}

void BasePlaneComponent::RegisterIdleGold() {
  if (IsIdleGold) return;
  IsIdleGold = true;
}

void BasePlaneComponent::UnRegisterIdleGold() {
  if (!IsIdleGold) return;
  IsIdleGold = false;
}
