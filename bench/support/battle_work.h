// What a battle benchmark really did: the live enemies and flying bullets of every timed
// frame and the hits the enemies took. A row whose battle did not run (no bullet flew, the
// enemies were missing, nothing was hit) stops with an error instead of reporting a time.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "battle/BulletsManager.h"
#include "battle/EnemyManager.h"

class BattleWork {
 public:
  // Counts the enemies and bullets of the frame just stepped.
  void Frame() {
    ++frames_;
    enemies_ += EnemyManager::Instance ? EnemyManager::Instance->size : 0;
    bullets_ += BulletsManager::Instance ? BulletsManager::Instance->size_bullets : 0;
  }

  // Sets the "enemies" and "bullets" counters (per frame) and stops the row with an error
  // unless bullets flew, at least `minEnemies` enemies stood on average, and, where enemies
  // stood, `enemiesHit` says that they took hits during the timed frames.
  bool Report(benchmark::State& state, double minEnemies, bool enemiesHit) const {
    const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    const double enemies = static_cast<double>(enemies_) / frames;
    const double bullets = static_cast<double>(bullets_) / frames;
    state.counters["enemies"] = enemies;
    state.counters["bullets"] = bullets;
    std::string fault;
    if (bullets <= 0.0) fault = "no bullet flew: the battle did not run";
    else if (enemies + 1e-9 < minEnemies) fault = "fewer enemies than the row asks for";
    else if (minEnemies > 0.0 && !enemiesHit) fault = "no enemy was hit";
    if (fault.empty()) return true;
    state.SkipWithError(fault.c_str());
    return false;
  }

 private:
  long long frames_ = 0;
  long long enemies_ = 0;
  long long bullets_ = 0;
};
