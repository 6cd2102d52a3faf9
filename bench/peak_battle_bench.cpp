// A peak battle frame in a running game: a full shooting row of level-30 cars firing at
// enemies that stand in their line of fire and never break, so every hit is a real hit (cast,
// damage, floating text, hit flash, hit-point label, hit animation) and the bullet pools stay
// busy. Each frame is timed on its own; the counters report the median and the 99th
// percentile frame in microseconds, heap allocations per frame ("allocs"), physics shape
// tests per frame ("shape_tests"), and the live enemies and bullets per frame; a row whose
// guns did not fire or whose enemies took no hit stops with an error. range(0) is the number
// of enemies (10 is the game's on-screen cap), range(1) the speed-up boost in per cent, which
// shortens the fire period and so puts more bullets in the air.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BattlePools.h"
#include "battle/BulletsManager.h"
#include "battle/EnemyBehaviour.h"
#include "battle/EnemyManager.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "game/GameHost.h"
#include "platform/physics.h"
#include "support/allocation_counter.h"
#include "support/battle_work.h"
#include "support/bench_game.h"
#include "support/percentile.h"

namespace {

using PoolId = PoolEnums::PoolId;

// A returning player's game at battle level 30 with four level-30 cars in the shooting row.
class Battle {
 public:
  Battle() : game_(Setup()) {}

  GameHost& host() { return game_.host(); }

  // Holds the waves and places `count` unbreakable enemies of every kind in front of the
  // guns, spread over the columns and heights the bullets cross.
  void PlaceEnemies(int count) {
    EnemyManager& manager = *EnemyManager::Instance;
    manager.RemoveLevel();
    manager.MaxSizeEnemy = 0;
    GameManager& board = *GameManager::Instance;
    const PoolId pools[] = {PoolId::Rock_Enemy_1, PoolId::Enemy_3, PoolId::TrapEnemy_5,
                            PoolId::Enemy_6, PoolId::Rock_Enemy_2};
    for (int i = 0; i < count; ++i) {
      platform::Node* node = PoolExtension::GetPool(pools[i % 5], false);
      auto* enemy = node ? node->Get<EnemyBehaviour>() : nullptr;
      if (!enemy) throw std::runtime_error("no enemy in the pool");
      // Near the top of the view, so that bullets fly most of the screen before they hit.
      platform::Vec3 at = board.GetPositionWithIndex(i % 4, 0);
      at.y = 9.5f - 0.8f * static_cast<float>((i / 4) % 5);
      enemy->Init(at, 0.0f);
      // Far more hit points than a minute of fire takes off.
      enemy->hp = 9000.0;
      enemy->hp_unit = 6;
      manager.Register(enemy);
      node->SetActive(true);
    }
  }

 private:
  static std::string Setup() {
    std::string setup = "set-pref TutorialId-1 int 1\nset-pref PlayerLevelRound int 30\n";
    for (int x = 0; x < 4; ++x) setup += "set-pref ItemStatic-" + std::to_string(x) + "-0 int 30\n";
    return setup + "restart\nwait 6\n";
  }

  BenchGame game_;
};

// Sum of the live enemies' hit points in one unit, to see that they took hits.
double EnemyHitPoints() {
  double total = 0.0;
  for (::IEnemy* live : EnemyManager::Instance->IEnemy) {
    if (auto* enemy = dynamic_cast<EnemyBehaviour*>(live)) {
      total += enemy->hp * std::pow(1000.0, static_cast<double>(enemy->hp_unit));
    }
  }
  return total;
}

void BM_PeakBattleFrame(benchmark::State& state) {
  Battle battle;
  const int wanted = static_cast<int>(state.range(0));
  Contains::SpeedUpTimes = static_cast<float>(state.range(1)) / 100.0f;
  battle.PlaceEnemies(wanted);
  // The pools this fight needs, as a wave level with this many enemies prepares them; then
  // warm, so that every label shows its text.
  const std::size_t prewarmed = BattlePools::Prepare(wanted);
  battle.host().Advance(180.0);

  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  BattleWork work;
  const double hitPointsBefore = EnemyHitPoints();
  const std::uint64_t testsBefore = platform::Physics2D::ShapesTested();
  const long long before = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    battle.host().Step();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    work.Frame();
  }
  const long long made = AllocationCount() - before;
  Contains::SpeedUpTimes = 0.0f;
  if (!work.Report(state, wanted, EnemyHitPoints() < hitPointsBefore)) return;
  const double frames = static_cast<double>(micros.size());
  state.counters["allocs"] = static_cast<double>(made) / frames;
  state.counters["colliders"] = static_cast<double>(platform::Physics2D::Count());
  state.counters["prewarmed"] = static_cast<double>(prewarmed);
  // Shape tests of the casts, overlaps and steps: what the broad phase spares.
  state.counters["shape_tests"] =
      static_cast<double>(platform::Physics2D::ShapesTested() - testsBefore) / frames;
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_PeakBattleFrame)
    ->ArgsProduct({{0, 3, 10, 20, 40}, {0, 50, 75}})
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
