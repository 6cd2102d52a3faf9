// Trap set-up, hit and break.
#include "battle/TrapEnemy.h"

#include "core/CameraManager.h"
#include "core/PlayerData.h"
#include "ui/AudioEnums.h"

// The level is the player's LevelRound itself, not a random draw, and the same level picks both
// the template points and the factor that multiplies them.
void TrapEnemy::Init(platform::Vec3 position_start, float speed) {
  EnemyBehaviour::Init(position_start, speed);
  level_round_enemy = PlayerData::LevelRound;
  SetHitPoints(TemplateHitPoints(level_round_enemy) * LevelFactor(level_round_enemy));
}

void TrapEnemy::OnHit(double damage, int damageUnit) {
  EnemyBehaviour::OnHit(damage, damageUnit);
  PlayHitAnimation();
}

void TrapEnemy::OnBreak() {
  // The camera is optional; the effect, the sound and the base break follow without it.
  if (CameraManager* camera = CameraManager::Instance) camera->FxShakeCamera();
  PlaceEffect(FxTrapEnemyExplode, position);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxTrapEnemyExplode, 0.8f);
  EnemyBehaviour::OnBreak();
}
