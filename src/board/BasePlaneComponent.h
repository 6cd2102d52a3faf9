// A car on the board: its sprite, its gun in the shooting row and its idle earning elsewhere.
#pragma once

#include "battle/WeaponBehaviour.h"
#include "board/IIdle.h"
#include "board/NodeComponent.h"
#include "platform/node.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class BasePlaneComponent : public NodeComponent, public IIdle {
 public:
  platform::SpriteRenderer* sprite_renderer = nullptr;
  // The node the sprite is drawn on; shown and hidden with the car.
  platform::Node* transform_renderer = nullptr;
  WeaponBehaviour* weapon_behaviour = nullptr;
  platform::Node* transform = nullptr;
  // Out on the moving lane; the lane is never used, so cars are never busy.
  bool IsMinerGold = false;
  // Registered for idle earning.
  bool IsIdleGold = false;
  // Takes part in the battle.
  bool IsIdlePause = false;
  // Outside the shooting row, so it earns coins.
  bool IsIdleMinerGold = false;

  NodeComponent* Init(const ItemNodeData* _item_node_data) override;
  NodeComponent* SetIndex(int xColumn, int yRow) override;
  NodeComponent* SetEnable() override;
  NodeComponent* SetDisable() override;
  NodeComponent* SetBusy(bool isBusy) override;
  bool IsBusy() const override { return IsMinerGold; }
  void SetStatePause(bool state, bool force_resume_state) override;
  void RefreshLevel() override;
  // The shooting-row rule: the gun runs in row 0 and is paused elsewhere.
  void RefreshIndexActiveWeapon(int row);
  // The recoil after a volley.
  void WeaponBehaviourOnOnShooter();
  // The tap reward: a tenth of a cycle's earning (at least one coin) flies to the coins.
  void TouchHit() override;
  // A car in its pool never earns.
  void ReturnToPool() override;
  void OnDestroy() override;

  // Idle earning. A car outside the shooting row pays a cycle's earning, at least one coin,
  // unless the game is paused.
  void IdleRegister() override { RegisterIdleGold(); }
  void IdleUnRegister() override { UnRegisterIdleGold(); }
  void EarnCoins() override;
  platform::Vec3 GetPosition() const override { return NodeComponent::GetPosition(); }
  bool IsStop() const override { return !IsIdleGold; }

 private:
  void ShowRenderer(bool shown);
  // Idle earning: the idle ticker and the earning sum, then the HUD's earning label. Done
  // once per registration.
  void RegisterIdleGold();
  void UnRegisterIdleGold();

  // The row the car registered with, which its unregistration takes out again.
  const ItemNodeData* idle_row_ = nullptr;
  // The scale punch of the last volley.
  platform::Tween recoil_;
};
