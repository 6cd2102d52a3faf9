// Waves, score and the end of a round of the shooting mode.
#include "mode/ShootingRound.h"

#include <algorithm>
#include <cmath>

#include "core/LoadingManager.h"
#include "core/PoolExtension.h"
#include "core/SceneEnums.h"
#include "mode/Enemy.h"
#include "mode/GameModeManager.h"
#include "mode/ModeTags.h"
#include "mode/PlayerCar.h"
#include "mode/Projectile.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace {

using Formation = ShootingModeData::Formation;

// The place of enemy `i` of `count` in a formation, from its middle at the top: x across,
// y upwards (later enemies of a column or a diagonal come from higher up).
platform::Vec3 Slot(Formation formation, int i, int count, float spacing) {
  // Centres the row on 0: five enemies spaced 1 apart stand at -2 to 2, four at -1.5 to 1.5, and a
  // single one at 0.
  const float across = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
  switch (formation) {
    case Formation::Vee:
      // The distance from the middle lifts the wings, so the point of the V leads on the way down;
      // an enemy 2 units out sits 1.2 higher.
      return {across, std::abs(across) * 0.6f, 0.0f};
    case Formation::Column:
      return {0.0f, static_cast<float>(i) * spacing, 0.0f};
    case Formation::Diagonal:
      return {across, static_cast<float>(i) * spacing * 0.5f, 0.0f};
    case Formation::Line:
      break;
  }
  return {across, 0.0f, 0.0f};
}

PoolEnums::PoolId EnemyPool(int kind) {
  // Relies on kinds counting from 1 and on the enemy pool ids following each other in the enum:
  // kind 3 is Enemy_1 + 2.
  return static_cast<PoolEnums::PoolId>(static_cast<int>(PoolEnums::PoolId::Enemy_1) + kind - 1);
}

}  // namespace

void ShootingRound::Start() {
  // `savedBest_` keeps the stored value while `best_` rises with the score, which lets the end of
  // the round tell whether the record was beaten. A negative stored value counts as 0.
  best_ = savedBest_ = std::max(0, platform::SettingsStore::Current().GetInt(kBestScoreKey, 0));
  if (!data) return;
  interval_ = data->_Round.waveInterval;
  nextWaveAt_ = platform::Time::time() + data->_Round.firstWaveDelay;
}

void ShootingRound::Update() {
  if (!data || over_) return;
  if (platform::Time::time() < nextWaveAt_) return;
  // A crowded field holds the next wave back until enough of it is gone.
  if (live_ >= data->_Round.maxLiveEnemies) return;
  // The limit is checked only before a wave, which then launches whole: with a limit of 10 and 9
  // enemies live, a wave of 5 makes 14.
  LaunchWave();
  nextWaveAt_ = platform::Time::time() + interval_;
  // Shrinks only after the next time is set, so the first gap is the full interval: 5 with a step
  // of 0.5 and a minimum of 2 gives gaps of 5, 4.5, 4 and so on down to 2.
  interval_ = std::max(data->_Round.waveIntervalMin, interval_ - data->_Round.waveIntervalStep);
}

void ShootingRound::LaunchWave() {
  const auto& waves = data->_Waves;
  // The table repeats without end and must hold at least one wave. With four waves, `launched_` 9
  // picks index 1 on pass 2.
  const ShootingModeData::Wave& wave = waves[static_cast<std::size_t>(launched_) % waves.size()];
  const int pass = launched_ / static_cast<int>(waves.size());
  // Counted before anything can fail, so a wave with an unknown kind or an empty pool uses up its
  // turn and the next launch moves on.
  ++launched_;
  const ShootingModeData::EnemyKind* kind = data->GetKind(wave.Kind);
  if (!kind) return;
  // Each full pass through the table makes enemies tougher: health 3 with growth 2 is 7 on pass 2,
  // and speed 2 with growth 0.1 becomes 2.4.
  const int health = kind->health + pass * data->_Round.healthGrowth;
  const float speed = kind->speed * (1.0f + static_cast<float>(pass) * data->_Round.speedGrowth);
  const float span = wave.Formation == Formation::Column
                         ? 0.0f
                         : static_cast<float>(wave.Count - 1) * wave.Spacing * 0.5f;
  // How far the middle may shift with the outer enemies still inside the field. With halfWidth
  // 3.6, five enemies of size 1 spaced 1 apart have a span of 2, leaving 1.1. A formation too wide
  // gets 0 and comes down centred.
  const float room = std::max(0.0f, halfWidth - span - kind->size * 0.5f);
  const float middle = platform::Random::Range(-room, room);
  const PoolEnums::PoolId pool = EnemyPool(kind->Kind);
  for (int i = 0; i < wave.Count; ++i) {
    platform::Node* object = PoolExtension::GetPool(pool, false);
    // An empty pool cuts the wave short; the enemies already sent stay in play and are counted.
    if (!object) return;
    auto* enemy = object->Get<Enemy>();
    if (!enemy) {
      PoolExtension::SetPool(pool, *object);
      return;
    }
    const platform::Vec3 slot = Slot(wave.Formation, i, wave.Count, wave.Spacing);
    enemy->poolID = pool;
    enemy->bottomY = bottomY;
    // Adding the size to `topY` starts even the lowest enemy above the visible edge. Pool, bottom
    // and spawn values are all set before the node is activated.
    enemy->Spawn({middle + slot.x, topY + kind->size + slot.y, 0.0f}, health, speed);
    object->SetActive(true);
    ++live_;
  }
}

void ShootingRound::OnEnemyLeft(const Enemy& enemy, bool killed) {
  // The live count drops even after the round is over or when an enemy escapes; only the score
  // depends on a kill during play.
  live_ = std::max(0, live_ - 1);
  if (!killed || over_) return;
  score_ += enemy.score;
  best_ = std::max(best_, score_);
}

void ShootingRound::OnCarDestroyed() {
  if (over_) return;
  over_ = true;
  if (GameModeManager* input = GameModeManager::Instance) input->Is_game_over_loading = true;
  // Must come before SaveBest, which raises `savedBest_` to the new best and would make this
  // comparison false. Equalling the old best is not a new one.
  newBest_ = score_ > savedBest_;
  SaveBest();
}

void ShootingRound::OnSingletonDestroy() { SaveBest(); }

void ShootingRound::SaveBest() {
  // Makes repeated calls harmless: the car's end, a restart and the destruction of this object all
  // save, but only a higher best is written.
  if (best_ <= savedBest_) return;
  platform::SettingsStore::Current().SetInt(kBestScoreKey, best_);
  savedBest_ = best_;
}

void ShootingRound::Restart() {
  // Keeps a best reached in a round that is restarted before the car is destroyed.
  SaveBest();
  LoadingManagerExtension::ExecuteLoading(SceneEnums::SceneID::SceneMode);
}

platform::Json ShootingRound::ToJson() const {
  platform::Json out = platform::Json::object();
  if (const PlayerCar* car = PlayerCar::Instance) {
    const platform::Vec3 at = car->node().position();
    out["car"] = {{"x", at.x}, {"y", at.y}};
  } else {
    out["car"] = nullptr;
  }
  platform::Json enemies = platform::Json::array();
  if (enemyRoot) {
    for (const auto& child : enemyRoot->children()) {
      const Enemy* enemy = child->Get<Enemy>();
      // Inactive children and enemies no longer alive are left out, so the dump lists only those
      // in play.
      if (!child->activeSelf() || !enemy || !enemy->isAlive()) continue;
      const platform::Vec3 at = child->position();
      enemies.push_back(
          {{"kind", enemy->kind}, {"health", enemy->health}, {"x", at.x}, {"y", at.y}});
    }
  }
  platform::Json bullets = platform::Json::array();
  if (shotRoot) {
    for (const auto& child : shotRoot->children()) {
      const Projectile* shot = child->Get<Projectile>();
      // The tag check leaves out children that are not tagged as shots, even if they carry a
      // Projectile.
      if (!child->activeSelf() || !shot || child->tag() != ModeTags::Projectile) continue;
      const platform::Vec3 at = child->position();
      bullets.push_back({{"x", at.x}, {"y", at.y}, {"enemy", shot->enemyBullet}});
    }
  }
  out["enemies"] = std::move(enemies);
  out["bullets"] = std::move(bullets);
  out["score"] = score_;
  out["best_score"] = best_;
  out["round_over"] = over_;
  out["new_best"] = newBest_;
  out["waves"] = launched_;
  return out;
}
