// One round of the shooting mode: formations of the design table come down from the top at
// a rising pace, kills score, and the round ends when the car is destroyed. The best score
// is saved; a restart plays a fresh round.
#pragma once

#include "core/Singleton.h"
#include "core/tables/ShootingModeData.h"
#include "platform/json_fwd.h"

class Enemy;

class ShootingRound : public Singleton<ShootingRound> {
 public:
  // The save key of the best score.
  static constexpr const char* kBestScoreKey = "ShootingBestScore";

  const ShootingModeData* data = nullptr;
  // Where the pooled enemies and shots live, for the dump.
  platform::Node* enemyRoot = nullptr;
  platform::Node* shotRoot = nullptr;
  // The field: enemies appear above `topY`, leave below `bottomY`, and formations stay
  // within `halfWidth` of the middle.
  float topY = 6.4f;
  float bottomY = -8.0f;
  float halfWidth = 3.6f;

  void Start() override;
  void Update() override;

  // An enemy left the field, destroyed by the car (`killed`) or escaped below.
  void OnEnemyLeft(const Enemy& enemy, bool killed);
  void OnCarDestroyed();
  // A fresh round: the scene is built again.
  void Restart();

  int score() const { return score_; }
  int bestScore() const { return best_; }
  bool isOver() const { return over_; }
  // The round that ended beat the best score saved before it.
  bool isNewBest() const { return newBest_; }
  int wavesLaunched() const { return launched_; }
  int liveEnemies() const { return live_; }

  // The car, the live enemies and shots, the score and the best score.
  platform::Json ToJson() const;

 protected:
  void OnSingletonDestroy() override;

 private:
  void LaunchWave();
  void SaveBest();

  int score_ = 0;
  int best_ = 0;
  int savedBest_ = 0;
  bool over_ = false;
  bool newBest_ = false;
  int launched_ = 0;
  int live_ = 0;
  double nextWaveAt_ = 0.0;
  float interval_ = 0.0f;
};
