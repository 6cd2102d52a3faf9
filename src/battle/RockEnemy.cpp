// Rock set-up, fall and break.
#include "battle/RockEnemy.h"

#include "battle/EnemyManager.h"
#include "core/PlayerData.h"
#include "ui/AudioEnums.h"

// The slant is chosen once, from the start position: a rock left of the left limit heads right,
// one right of the right limit heads left. Between the limits, or without an EnemyManager, it
// stays None and the rock falls straight.
void RockEnemy::Init(platform::Vec3 position_start, float speed) {
  EnemyBehaviour::Init(position_start, speed);
  level_round_enemy = RandomLevel();
  SetHitPoints(TemplateHitPoints(level_round_enemy));
  DirectionId = DirectionEnums::DirectionId::None;
  if (const EnemyManager* manager = EnemyManager::Instance) {
    if (position.x < manager->GetLimitXLeftInstanceEnemy()) {
      DirectionId = DirectionEnums::DirectionId::Right;
    } else if (position.x > manager->GetLimitYRightInstanceEnemy()) {
      DirectionId = DirectionEnums::DirectionId::Left;
    }
  }
}

// Sideways and downward steps are equal, so a slanting rock falls at 45 degrees: speed 0.1 moves
// it 0.1 across and 0.1 down.
void RockEnemy::Move() {
  if (DirectionId == DirectionEnums::DirectionId::Right) position.x += speed_moving;
  if (DirectionId == DirectionEnums::DirectionId::Left) position.x -= speed_moving;
  position.y -= speed_moving;
}

void RockEnemy::OnBreak() {
  PlaceEffect(FxTrapEnemyExplode, position);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxRockEnemyExplode, 0.8f);
  EnemyBehaviour::OnBreak();
}
