// Starting the game: a cold start from an empty data folder to the first frame of the game
// scene (design data, save, scenes, the loading screen's frames), and a full PlayerData.Load
// of a played save. "frames" counts the frames a start stepped; a start that never reached
// the game scene stops with an error.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"

namespace {

constexpr const char* kGameScene = "Scene-Dev";
// Far more game time than the loading screen takes.
constexpr int kMaxStartFrames = 60 * 60;

bool InGameScene() {
  const platform::Scene* scene = platform::SceneManager::active();
  return scene && scene->name() == kGameScene;
}

void BM_ColdStartToFirstGameFrame(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path folder = pattern;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder / "data");
    state.ResumeTiming();
    GameHostOptions options;
    options.dataDir = (folder / "data").string();
    options.manualClock = true;
    auto host = std::make_unique<GameHost>(options);
    int stepped = 0;
    for (; !InGameScene() && stepped < kMaxStartFrames; ++stepped) host->Step();
    if (!InGameScene()) {
      state.SkipWithError("the game scene never came");
      break;
    }
    host->Step();  // its first frame
    frames += stepped + 1;
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartToFirstGameFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// A played save: cars on the board, levels, currencies and every daily key written.
void BM_PlayerDataLoad(benchmark::State& state) {
  std::string setup = "set-pref TutorialId-1 int 1\nset-pref PlayerLevel int 12\n";
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      setup += "set-pref ItemStatic-" + std::to_string(x) + "-" + std::to_string(y) + " int " +
               std::to_string(1 + x + 4 * y) + "\n";
    }
  }
  BenchGame game(setup + "restart\nwait 6\n");
  const long long before = AllocationCount();
  for (auto _ : state) PlayerData::Load(PlayerData::LoadedLimits);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerDataLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
