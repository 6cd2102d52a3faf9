// Virus set-up, drift, hit and break.
#include "battle/VirusEnemy.h"

#include "board/GameManager.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"

void VirusEnemy::Init(platform::Vec3 position_start, float speed) {
  EnemyBehaviour::Init(position_start, speed);
  level_round_enemy = RandomLevel();
  // Template points of 8 become 4 at level 1, 6 at levels 0 and 2, and stay 8 at other levels.
  float points = TemplateHitPoints(level_round_enemy);
  // The weakest viruses are softened further.
  if (level_round_enemy == 1) points *= 0.5f;
  if (level_round_enemy == 0 || level_round_enemy == 2) points *= 0.75f;
  SetHitPoints(points);
  direction_up_down = DirectionEnums::DirectionId::Down;
  // None, Left or Right with equal chances.
  direction_left_right = static_cast<DirectionEnums::DirectionId>(platform::Random::Range(0, 3));
}

// The edges are tested after the step, so a virus that has crossed one turns on its next move.
// Without a board it keeps its side and never turns. Crossing an edge sets a side even for a virus
// that drew None.
void VirusEnemy::Move() {
  position.y -= speed_moving;
  if (direction_left_right == DirectionEnums::DirectionId::Right) position.x += speed_moving;
  if (direction_left_right == DirectionEnums::DirectionId::Left) position.x -= speed_moving;
  const GameManager* board = GameManager::Instance;
  if (!board) return;
  if (board->IsOutSiteRight(position.x)) direction_left_right = DirectionEnums::DirectionId::Left;
  if (board->IsOutSiteLeft(position.x)) direction_left_right = DirectionEnums::DirectionId::Right;
}

// The base takes the damage first, then the hit animation plays.
void VirusEnemy::OnHit(double damage, int damageUnit) {
  EnemyBehaviour::OnHit(damage, damageUnit);
  PlayHitAnimation();
}

void VirusEnemy::OnBreak() {
  PlaceEffect(FxVirusEnemyExplode, position);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxVirusEnemyExplode, 0.8f);
  EnemyBehaviour::OnBreak();
}
