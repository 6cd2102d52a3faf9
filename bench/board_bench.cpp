// A board frame with drags and merges in flight: a returning player's board with cars
// earning below the shooting row, while a finger drags one car onto its twin (a merge, with
// its effects, experience and save), drags the new car into the bin and two new twins are
// put down. Each iteration is one such cycle; the counters give the microseconds and heap
// allocations per frame of it ("us_per_frame", "allocs"), and the merges made. A cycle that
// made no merge, or left a window open, stops the row with an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "battle/EnemyManager.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "core/ApplicationManager.h"
#include "game/GameHost.h"
#include "platform/time.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"

namespace {

constexpr int kTwinLevel = 5;

class Board {
 public:
  Board() : game_(Setup()) {
    // The waves are held, so the row measures the board and no lost heart opens a window.
    EnemyManager::Instance->RemoveLevel();
    EnemyManager::Instance->MaxSizeEnemy = 0;
  }

  GameHost& host() { return game_.host(); }

  // Puts a car of the twin level on an empty cell.
  void PutTwin(int x, int y) {
    GameManager& board = *GameManager::Instance;
    board.SetBaseItemGrid(board._ItemNodeGroupData->GetDataItemWithLevel(kTwinLevel), x, y);
  }

  // Merges the twins at (0, 2) and (1, 2), bins the merged car and puts two new twins down;
  // returns whether the merge happened with no window left open (which would pause the game).
  bool Cycle() {
    GameManager& board = *GameManager::Instance;
    host().DragWorld(board.GetPositionWithIndex(0, 2), board.GetPositionWithIndex(1, 2));
    host().Advance(0.5);
    const NodeComponent* merged = board.GetNodeInGrid(1, 2);
    const bool mergedNow = merged && merged->GetLevel() == kTwinLevel + 1;
    if (board.transform_delete) {
      host().DragWorld(board.GetPositionWithIndex(1, 2), board.transform_delete->position());
      host().Advance(0.5);
    }
    if (!board.GetNodeInGrid(0, 2)) PutTwin(0, 2);
    if (!board.GetNodeInGrid(1, 2)) PutTwin(1, 2);
    host().Advance(0.5);
    return mergedNow && !ApplicationManager::Instance->IsDialogEnable;
  }

 private:
  static std::string Setup() {
    // Every car level already seen, so a merge opens no new-car window.
    std::string setup =
        "set-pref TutorialId-1 int 1\nset-pref PlayerLevel int 10\n"
        "set-pref PlayerLevelUnlocked int 30\n";
    for (int x = 0; x < 4; ++x) {
      setup += "set-pref ItemStatic-" + std::to_string(x) + "-1 int " + std::to_string(x + 1) + "\n";
    }
    setup += "set-pref ItemStatic-0-2 int 5\nset-pref ItemStatic-1-2 int 5\n";
    return setup + "restart\nwait 6\n";
  }

  BenchGame game_;
};

void BM_BoardFrameWithDragsAndMerges(benchmark::State& state) {
  Board board;
  for (int i = 0; i < 5; ++i) board.Cycle();  // warm: effects, texts and the save in use
  long long merges = 0;
  double seconds = 0;
  const std::int64_t firstFrame = platform::Time::frameCount();
  const long long before = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (board.Cycle()) ++merges;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const long long made = AllocationCount() - before;
  const double frames = static_cast<double>(platform::Time::frameCount() - firstFrame);
  if (merges < static_cast<long long>(state.iterations()) || frames <= 0) {
    state.SkipWithError("a cycle made no merge or left a window open: the board did not play");
    return;
  }
  state.counters["frames"] = frames;
  state.counters["merges"] = static_cast<double>(merges);
  state.counters["us_per_frame"] = seconds * 1e6 / frames;
  state.counters["allocs"] = static_cast<double>(made) / frames;
}
BENCHMARK(BM_BoardFrameWithDragsAndMerges)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
