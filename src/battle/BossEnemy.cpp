// Boss set-up, roaming, lunge, hits and break.
#include "battle/BossEnemy.h"

#include <cmath>

#include "battle/EnemyManager.h"
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "ui/AudioEnums.h"
#include "ui/UIGameManager.h"

namespace {

// Drives a boss through a loop. Move steps it between zigzag points until it nears the shooting
// line, Attack hands the body to a tween, and the end of the tween gives control back with the
// boss heading up until Move turns it down again. MoveToCar holds the direction, and isAttack
// stops Move while the tween owns the body. Hits update the level progress from the hit points
// left, and a break ends in AlterDestroy after a short wait.
platform::Vec3 MoveTowards(platform::Vec3 from, platform::Vec3 to, float maxDistance) {
  const platform::Vec3 delta = to - from;
  const float distance = delta.Length();
  // Returning the target itself prevents overshooting, and the zero test keeps the division below
  // defined. From (0, 0, 0) to (10, 0, 0) with a step of 2 the result is (2, 0, 0).
  if (distance <= maxDistance || distance == 0.0f) return to;
  return from + delta * (maxDistance / distance);
}

}  // namespace

void BossEnemy::Init(platform::Vec3 position_start, float speed) {
  EnemyBehaviour::Init(position_start, speed);
  level_round_enemy = PlayerData::LevelRound;
  SetHitPoints(TemplateHitPoints(level_round_enemy) * LevelFactor(level_round_enemy));
  // OnHit measures the bar against this pair, so it is taken after SetHitPoints has filled hp and
  // hp_unit.
  initialHp = hp;
  initialHP_unit = hp_unit;
  isInit = true;
  // A boss taken again from the pool starts as a new one: heading for the cars, not caught
  // in the lunge it may have left off.
  MoveToCar = true;
  isAttack = false;
  const EnemyManager* manager = EnemyManager::Instance;
  middle_position = manager ? manager->GetMiddlePositionScreenEnemy() : position;
  target_position = middle_position;
  target_position_y = ShootingLineY();
}

float BossEnemy::ShootingLineY() {
  const GameManager* board = GameManager::Instance;
  return board ? board->GetTransformStartPosition().y : 0.0f;
}

float BossEnemy::BossBarY() const {
  if (const UIGameManager* hud = UIGameManager::Instance) return hud->GetPositionLevelProgress().y;
  return middle_position.y;
}

platform::Vec3 BossEnemy::GetRandomMiddlePosition_x() const {
  const EnemyManager* manager = EnemyManager::Instance;
  const float left = manager ? manager->GetLimitXLeftInstanceEnemy() : position.x;
  const float right = manager ? manager->GetLimitYRightInstanceEnemy() : position.x;
  const float x = platform::Random::Range(left, right);
  // The step is added to the old target's height, not to the boss's: from a target at 4, a draw of
  // -3.5 puts the next one at 0.5.
  const float step =
      MoveToCar ? platform::Random::Range(-5.0f, -3.0f) : platform::Random::Range(3.0f, 5.0f);
  return {x, target_position.y + step, 0.0f};
}

void BossEnemy::Move() {
  if (isAttack) return;
  // Compares with the line chosen by an earlier call, before it is refreshed below. With the
  // shooting line at -4, a descending boss lunges once its height is between -5.5 and -2.5.
  if (std::abs(target_position_y - position.y) <= kTurnHeight) {
    if (MoveToCar) {
      Attack();
      return;
    }
    MoveToCar = true;
  }
  target_position_y = MoveToCar ? ShootingLineY() : BossBarY();
  if (platform::Distance(position, target_position) <= kTargetReached) {
    target_position = GetRandomMiddlePosition_x();
  }
  position = MoveTowards(position, target_position, speed_moving);
}

void BossEnemy::Attack() {
  isAttack = true;
  platform::Node& body = node();
  // The body stops following position once isAttack is set, so it is brought level first and the
  // tween starts from the right place.
  body.SetPosition(position);
  platform::Tweens::NewSequence()
      .Append(platform::Tweens::Move(body, {position.x, target_position_y, 0.0f}, kLungeSeconds)
                  .SetEase(platform::Ease::InBack))
      .Append(platform::Tweens::Move(body, {position.x, target_position_y + kRecoilHeight, 0.0f},
                                     kRecoilSeconds))
      .SetTarget(&body)
      .OnComplete([this] {
        // The tween moved only the node; without this copy the boss would jump back to where the
        // lunge began.
        position = node().position();
        // Set before the new target is drawn, as GetRandomMiddlePosition_x steps upwards only when
        // it is false.
        MoveToCar = false;
        target_position = GetRandomMiddlePosition_x();
        isAttack = false;
      });
}

void BossEnemy::OnHit(double damage, int damageUnit) {
  EnemyBehaviour::OnHit(damage, damageUnit);
  UIGameManager* hud = UIGameManager::Instance;
  if (!hud) return;
  hud->SetLevelProgress(hp <= 1.0 ? 0.0f
                                  : Helper::Percentage(hp, hp_unit, initialHp, initialHP_unit));
}

void BossEnemy::OnBreak() {
  DropCoins(true);
  PlaceEffect(FxTrapEnemyExplode, position);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxBossEnemyExplode, 0.8f);
  // It stays a moment for its bounce and coin burst; bullets pass it meanwhile.
  IsUpdate = false;
  if (rigidBody2D) rigidBody2D->enabled = false;
  // The rest runs as a coroutine, so OnBreak returns before AlterDestroy is called.
  StartCoroutine(Enumerator_Break());
}

platform::Routine BossEnemy::Enumerator_Break() {
  if (GameManager* board = GameManager::Instance) board->FxTapNode(node());
  if (GameActionManager* effects = GameActionManager::Instance) {
    const platform::Vec3 burst{static_cast<float>(platform::Random::Range(-3, 3)),
                               static_cast<float>(platform::Random::Range(-3, 3)), 0.0f};
    effects->InstanceFxTapCoins(node().position() + burst);
  }
  co_await platform::WaitForSeconds{kBreakSeconds};
  AlterDestroy();
}
