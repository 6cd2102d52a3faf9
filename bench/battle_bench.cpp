// The shooting side of the battle in a running game: time and heap allocations of a frame
// while a full shooting row (normal guns of one, two and three bullets and rocket cars) fires
// into a wall of enemy that takes every hit, or into an empty field. "allocs" counts
// allocations per frame, "bullets" the bullets in flight on average.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/BulletsManager.h"
#include "battle/EnemyManager.h"
#include "battle/IHit.h"
#include "game/GameHost.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/allocation_counter.h"
#include "support/battle_work.h"
#include "support/bench_game.h"

namespace {

struct Wall : platform::Behaviour, IHit {
  void OnHit(double, int) override { ++hits; }
  long long hits = 0;
};

// A returning player's game with cars of levels 3, 12, 21 and 25 in the shooting row, and
// a wall of enemy `wallY` units up (above the view: no wall), and no enemies.
class Battle {
 public:
  explicit Battle(float wallY)
      : game_(
            "set-pref TutorialId-1 int 1\n"
            "set-pref ItemStatic-0-0 int 3\nset-pref ItemStatic-1-0 int 12\n"
            "set-pref ItemStatic-2-0 int 21\nset-pref ItemStatic-3-0 int 25\n"
            "restart\nwait 6\n") {
    platform::Node& wall = platform::SceneManager::active()->world().AddChild("wall");
    wall.SetTag("Enemy");
    wall.SetPosition({0, wallY, 0});
    wall.Add<platform::BoxCollider2D>().size = {14, 1};
    wall_ = &wall.Add<Wall>();
    // The waves are held: the shooting side alone is measured, and no won or lost level
    // opens a window that would pause the battle.
    EnemyManager::Instance->RemoveLevel();
    EnemyManager::Instance->MaxSizeEnemy = 0;
    host().Advance(60.0);  // warm: every pool at the size a minute of this battle needs
  }

  GameHost& host() { return game_.host(); }
  long long wallHits() const { return wall_->hits; }

 private:
  BenchGame game_;
  Wall* wall_ = nullptr;
};

// range(0) = 1: the wall stands close to the cars and takes every bullet (hits, numbers,
// flashes, explosions); 0: bullets fly the whole field and leave it. A row whose guns did not
// fire, or whose wall took no hit, stops with an error.
void BM_BattleFrame(benchmark::State& state) {
  const bool wall = state.range(0) == 1;
  Battle battle(wall ? 0.0f : 100.0f);
  BattleWork work;
  const long long hitsBefore = battle.wallHits();
  const long long before = AllocationCount();
  for (auto _ : state) {
    battle.host().Step();
    work.Frame();
  }
  const long long made = AllocationCount() - before;
  if (!work.Report(state, 0.0, true)) return;
  if (wall && battle.wallHits() == hitsBefore) {
    state.SkipWithError("the wall took no hit");
    return;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Iterations(6000);

}  // namespace
