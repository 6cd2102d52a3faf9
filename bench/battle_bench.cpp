// The shooting side of the battle in a running game: time and heap allocations of a frame
// while a full shooting row (normal guns of one, two and three bullets and rocket cars) fires
// into a wall of enemy that takes every hit, and of one bullet tick over the bullets in the
// air. "allocs" counts allocations per frame, "bullets" the bullets in flight on average.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/BulletsManager.h"
#include "battle/IHit.h"
#include "game/GameHost.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"

namespace {

struct Wall : platform::Behaviour, IHit {
  void OnHit(double, int) override {}
};

// A returning player's game with cars of levels 3, 12, 21 and 25 in the shooting row, and
// a wall of enemy `wallY` units up (above the view: no wall).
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
    wall.Add<Wall>();
    host().Advance(60.0);  // warm: every pool at the size a minute of this battle needs
  }

  GameHost& host() { return game_.host(); }

 private:
  BenchGame game_;
};

template <class Body>
void Measure(benchmark::State& state, Body body) {
  long long bullets = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    body();
    bullets += BulletsManager::Instance->size_bullets;
  }
  const long long made = AllocationCount() - before;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  state.counters["bullets"] =
      benchmark::Counter(static_cast<double>(bullets), benchmark::Counter::kAvgIterations);
}

// range(0) = 1: the wall stands close to the cars and takes every bullet (hits, numbers,
// flashes, explosions); 0: bullets fly the whole field and leave it.
void BM_BattleFrame(benchmark::State& state) {
  Battle battle(state.range(0) == 1 ? 0.0f : 100.0f);
  Measure(state, [&] { battle.host().Step(); });
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Iterations(6000);

}  // namespace
