// Gun states and the pace of its volleys.
#include "battle/WeaponBehaviour.h"

#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"

void WeaponBehaviour::Init(const ::WeaponProperty& data, std::string tag_enemy) {
  // The row is copied; FireRoutine reads its rate at the start of each wait, so a new row changes
  // the pace from the next one.
  WeaponProperty = data;
  enemy_Tag = std::move(tag_enemy);
}

void WeaponBehaviour::Active() {
  if (IsActiveShooter) return;
  // The flag must be up before the routine starts: FireRoutine tests it ahead of its first wait
  // and would end at once.
  IsActiveShooter = true;
  handle_shooter = StartCoroutine(FireRoutine());
}

bool WeaponBehaviour::DeActive() {
  if (!IsActiveShooter) return false;
  IsActiveShooter = false;
  // Read before the stop, which would make the answer false.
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
    // SpeedUpTimes is the share taken off the period: a rate of 0.5 s with 0.2 gives 0.4 s.
    const float period = WeaponProperty.FireRate - Contains::SpeedUpTimes * WeaponProperty.FireRate;
    co_await platform::WaitForSeconds{period};
    // A volley blocked by a pause is dropped, not postponed; the next chance comes one period
    // later.
    if (CanFire()) Fire();
  }
}

bool WeaponBehaviour::CanFire() const {
  const GameManager* board = GameManager::Instance;
  return !IsPauseShooter && !GameCommonVariable::isPause && !GameCommonVariable::isBattlePause &&
         !(board && board->Is_game_over_loading);
}

float WeaponBehaviour::FanAngle(float base, float step, int count, int index) {
  // The fan is centred on base: step 10 with three bullets gives -10, 0 and 10 degrees around it,
  // with two -5 and 5, and a single bullet flies along base.
  return base + step * static_cast<float>(count - 1) * -0.5f + step * static_cast<float>(index);
}

void WeaponBehaviour::Fire() {
  GameActionManager* effects = GameActionManager::Instance;
  const int count = WeaponProperty.NumberBullets;
  for (platform::Node* point : transform_holder) {
    position_shooter = point->position();
    // One spread per gun point and volley.
    const float step = platform::Random::Range(min_angle_each_bullet, max_angle_each_bullet);
    const float base = point->localRotation();
    // Without the effects manager no bullets or flash appear, yet OnShooter and the sound still
    // follow below.
    if (!effects) continue;
    for (int b = 0; b < count; ++b) {
      effects->InstanceBullets(WeaponProperty.Level, weapon_level_updated, position_shooter,
                               enemy_Tag, {0.0f, 0.0f, FanAngle(base, step, count, b)});
    }
    effects->InstanceMuzzle(position_shooter, {0.0f, 0.0f, base});
  }
  if (OnShooter) OnShooter();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::Shoot, -1.0f);
}
