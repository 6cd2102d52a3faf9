// Start values of the game flags.
#include "core/GameCommonVariable.h"

void GameCommonVariable::Reset() {
  GameMode = GameModeType::Default;
  isPause = false;
  isBattlePause = false;
  isEnemyPause = false;
  boss_gold_drop = 1.0;
  boss_gold_unit = 0;
}
