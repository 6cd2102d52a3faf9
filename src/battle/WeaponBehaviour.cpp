// Gun states and the pace of its volleys.
#include "battle/WeaponBehaviour.h"

#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"

void WeaponBehaviour::Init(const ::WeaponProperty& data, std::string tag_enemy) {
  WeaponProperty = data;
  enemy_Tag = std::move(tag_enemy);
}

void WeaponBehaviour::Active() {
  if (IsActiveShooter) return;
  IsActiveShooter = true;
  handle_shooter = StartCoroutine(FireRoutine());
}

bool WeaponBehaviour::DeActive() {
  if (!IsActiveShooter) return false;
  IsActiveShooter = false;
  const bool running = platform::Routines::IsRunning(handle_shooter);
  StopCoroutine(handle_shooter);
  handle_shooter = {};
  return running;
}

void WeaponBehaviour::OnDisable() {
  IsActiveShooter = false;
  handle_shooter = {};
}

platform::Routine WeaponBehaviour::FireRoutine() {
  // The first volley comes one full period after activation; the period is read anew after
  // every volley, so a speed-up takes effect from the next wait.
  while (IsActiveShooter) {
    const float period = WeaponProperty.FireRate - Contains::SpeedUpTimes * WeaponProperty.FireRate;
    co_await platform::WaitForSeconds{period};
    if (CanFire()) Fire();
  }
}

bool WeaponBehaviour::CanFire() const {
  const GameManager* board = GameManager::Instance;
  return !IsPauseShooter && !GameCommonVariable::isPause && !GameCommonVariable::isBattlePause &&
         !(board && board->Is_game_over_loading);
}

void WeaponBehaviour::Fire() {
  if (OnShooter) OnShooter();
}
