// Car behaviour on the board.
#include "board/BasePlaneComponent.h"

#include "board/GameManager.h"

NodeComponent* BasePlaneComponent::Init(const ItemNodeData* _item_node_data) {
  transform = &node();
  NodeComponent::Init(_item_node_data);
  ShowRenderer(true);
  SetStatePause(true, false);
  RefreshLevel();
  return this;
}

NodeComponent* BasePlaneComponent::SetIndex(int xColumn, int yRow) {
  IsIdleMinerGold = !GameManager::IsBaseActiveWeapon(yRow);
  return NodeComponent::SetIndex(xColumn, yRow);
}

NodeComponent* BasePlaneComponent::SetEnable() {
  RegisterIdleGold();
  ShowRenderer(true);
  return this;
}

NodeComponent* BasePlaneComponent::SetDisable() {
  UnRegisterIdleGold();
  ShowRenderer(false);
  return this;
}

NodeComponent* BasePlaneComponent::SetBusy(bool isBusy) {
  IsMinerGold = isBusy;
  return this;
}

void BasePlaneComponent::SetStatePause(bool state, bool force_resume_state) {
  if (force_resume_state) {
    IsIdlePause = false;
    return;
  }
  if (IsIdlePause == state) return;
  IsIdlePause = state;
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
