// Cost of the settings store as the game uses it: one synced set per save, the keys of one
// board action in one batch against one set each, point reads, and coin saves that change
// only the fraction (no write at all).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PlayerData.h"
#include "platform/memory_settings_store.h"
#include "platform/sqlite_settings_store.h"

namespace {

// A save file in a fresh temporary folder, removed afterwards.
class BenchSave {
 public:
  BenchSave() {
    std::string pattern = std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    store_ = std::move(platform::SqliteSettingsStore::OpenInFolder(folder_).store);
  }
  BenchSave(const BenchSave&) = delete;
  BenchSave& operator=(const BenchSave&) = delete;
  ~BenchSave() {
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  platform::SqliteSettingsStore& Store() { return *store_; }
  std::unique_ptr<platform::SqliteSettingsStore> Release() { return std::move(store_); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::SqliteSettingsStore> store_;
};

void BM_SqliteSetInt(benchmark::State& state) {
  BenchSave save;
  int i = 0;
  for (auto _ : state) save.Store().SetInt("PlayerDiamonds", ++i);
}
BENCHMARK(BM_SqliteSetInt)->UseRealTime();

void BM_SqliteSetString(benchmark::State& state) {
  BenchSave save;
  for (auto _ : state) save.Store().SetString("PlayerTimeOnline", "01/02/2031 03:04:05");
}
BENCHMARK(BM_SqliteSetString)->UseRealTime();

// The keys a merge that raises the player level writes: two cells, the highest car level, the
// tutorial step, the experience and the level.
constexpr const char* kMergeKeys[] = {"ItemStatic-0-0", "ItemStatic-1-0", "PlayerLevelUnlocked",
                                      "TutorialId-1",   "PlayerExp",      "PlayerLevel"};

void BM_SqliteMergeAsOneBatch(benchmark::State& state) {
  BenchSave save;
  int i = 0;
  for (auto _ : state) {
    platform::SettingsStore::Batch batch(save.Store());
    ++i;
    for (const char* key : kMergeKeys) save.Store().SetInt(key, i);
  }
}
BENCHMARK(BM_SqliteMergeAsOneBatch)->UseRealTime();

void BM_SqliteMergeAsSingleSets(benchmark::State& state) {
  BenchSave save;
  int i = 0;
  for (auto _ : state) {
    ++i;
    for (const char* key : kMergeKeys) save.Store().SetInt(key, i);
  }
}
BENCHMARK(BM_SqliteMergeAsSingleSets)->UseRealTime();

void BM_SqliteGetInt(benchmark::State& state) {
  BenchSave save;
  save.Store().SetInt("IsSoundOn", 1);
  for (auto _ : state) benchmark::DoNotOptimize(save.Store().GetInt("IsSoundOn", 1));
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemorySetInt(benchmark::State& state) {
  platform::MemorySettingsStore store;
  int i = 0;
  for (auto _ : state) store.SetInt("PlayerDiamonds", ++i);
}
BENCHMARK(BM_MemorySetInt);

// The HUD saves coins after every earning; fraction-only changes must not reach the disk.
void BM_SaveCoinsFractionOnly(benchmark::State& state) {
  BenchSave save;
  platform::SettingsStore::Install(save.Release());
  PlayerData::Reset();
  PlayerData::Load();
  PlayerData::Coins = 5.0;
  for (auto _ : state) {
    PlayerData::Coins = PlayerData::Coins >= 5.9 ? 5.0 : PlayerData::Coins + 0.01;
    PlayerData::SaveCoins();
  }
  platform::SettingsStore::Install(nullptr);
}
BENCHMARK(BM_SaveCoinsFractionOnly);

}  // namespace
