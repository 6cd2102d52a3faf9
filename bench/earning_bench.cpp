// Idle earnings in a running game: time and heap allocations of a steady frame while the cars
// pay their cycles, and of a frame in which one car pays. A counting global operator new
// reports the allocations as the "allocs" counter (per frame); "payments" counts the frames
// in which the coins rose.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "board/BasePlaneComponent.h"
#include "board/GameManager.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"

namespace {

// A game on a fresh save folder with cars of levels 1 to 4 on the first player level's
// board: below the shooting row only, or on every cell (four of them then fire).
class Game {
 public:
  explicit Game(bool shootingRow) : game_(Setup(shootingRow)) {}

  GameHost& host() { return game_.host(); }

 private:
  static std::string Setup(bool shootingRow) {
    std::string setup;
    for (int x = 0; x < 4; ++x) {
      for (int y = shootingRow ? 0 : 1; y < 2; ++y) {
        setup += "set-pref ItemStatic-" + std::to_string(x) + "-" + std::to_string(y) + " int " +
                 std::to_string(1 + x) + "\n";
      }
    }
    return setup + "restart\nwait 6\n";
  }

  BenchGame game_;
};

// Runs one frame per iteration and reports allocations and paying frames per frame.
template <class Body>
void MeasureFrames(benchmark::State& state, Body body) {
  long long payments = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    const double coins = PlayerData::Coins;
    const int unit = PlayerData::CoinUnit;
    body();
    if (PlayerData::Coins != coins || PlayerData::CoinUnit != unit) ++payments;
  }
  const long long made = AllocationCount() - before;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  state.counters["payments"] =
      benchmark::Counter(static_cast<double>(payments), benchmark::Counter::kAvgIterations);
}

// The board at rest: every car below the shooting row pays on its own cycle; with
// range(0) = 1 the shooting row is full too and its guns fire.
void BM_SteadyEarningFrame(benchmark::State& state) {
  Game game(state.range(0) == 1);
  // Warm: every car has paid and every pool has what a minute of play needs.
  game.host().Advance(60.0);
  MeasureFrames(state, [&] { game.host().Step(); });
}
BENCHMARK(BM_SteadyEarningFrame)->Arg(0)->Arg(1)->Iterations(36000);

// A frame in which one car pays: the payment, its floating text and its bounce.
void BM_FrameWithAPayment(benchmark::State& state) {
  Game game(false);
  auto* car = dynamic_cast<BasePlaneComponent*>(GameManager::Instance->GetNodeInGrid(0, 1));
  if (!car) {
    state.SkipWithError("no car below the shooting row");
    return;
  }
  for (int i = 0; i < 6000; ++i) {
    car->EarnCoins();
    game.host().Step();
  }
  MeasureFrames(state, [&] {
    car->EarnCoins();
    game.host().Step();
  });
}
BENCHMARK(BM_FrameWithAPayment)->Iterations(6000);

}  // namespace
