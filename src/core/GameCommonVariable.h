// Process-wide game flags: the mode, the pause flags that freeze board and battle, and the
// amount a boss drops.
#pragma once

enum class GameModeType { Default = 0, Shooting = 1 };

struct GameCommonVariable {
  static inline GameModeType GameMode = GameModeType::Default;
  static inline bool isPause = false;
  static inline bool isBattlePause = false;
  static inline bool isEnemyPause = false;
  // Whether the game stands still: a window is open (isPause), or the pause or restart
  // panel shows.
  static bool AnyPause() { return isPause || isBattlePause || isEnemyPause; }
  static inline double boss_gold_drop = 1.0;
  static inline int boss_gold_unit = 0;

  // Back to the start values (teardown of a game).
  static void Reset();
};
