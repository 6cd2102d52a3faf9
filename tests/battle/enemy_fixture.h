// An enemy manager on its own: wave data written by the test, the spawn area of the game
// scene, optional enemy pools of the game's templates, and frames stepped by hand. Without
// pools every spawn finds its pool empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/EnemyBehaviour.h"
#include "battle/EnemyManager.h"
#include "core/GameCommonVariable.h"
#include "core/PlayerData.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"
#include "core/tables/EnemyDataGroup.h"
#include "core/tables/WaveEnemyDataGroup.h"
#include "game/EnemyBuilder.h"
#include "game/SoundBuilder.h"
#include "platform/audio.h"
#include "platform/frame_loop.h"
#include "platform/memory_settings_store.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "ui/AudioEnums.h"

namespace enemy_test {

using EnemyId = EnemyEnums::EnemyId;
using PoolId = PoolEnums::PoolId;

// A wave level of one sub-wave.
inline WaveEnemyData Wave(int level, EnemyId kind, int maxOnScreen, bool increase = false) {
  return {level, {{1, kind, 0, increase}}, maxOnScreen};
}

// The game's five wave levels: rocks, viruses, traps, viruses, the boss.
inline WaveEnemyDataGroup GameWaves() {
  WaveEnemyDataGroup waves;
  waves.WaveEnemyData = {Wave(1, EnemyId::Rock, 3), Wave(2, EnemyId::Virus, 3),
                         Wave(3, EnemyId::Trap, 4), Wave(4, EnemyId::Virus, 5),
                         Wave(5, EnemyId::Boss, 1)};
  return waves;
}

// A template row of each kind (the game's base values).
inline EnemyDataGroup::EnemyTemplate Row(PoolId pool, EnemyId kind, float hp, float coefficient) {
  EnemyDataGroup::EnemyTemplate row;
  row.PoolId = pool;
  row.EnemyData = {kind, 6.0f, 0, hp, 0, 1.2f, coefficient, coefficient};
  return row;
}

class EnemyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FrameLoop::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    GameCommonVariable::Reset();
    platform::Audio::Reset();
    platform::Random::Seed(7);
    root_ = std::make_unique<platform::Node>("World");
    SoundBuilder::Build(*root_);
    labels_ = std::make_unique<platform::Node>("Labels");
  }

  void TearDown() override {
    platform::Node::Destroy(std::move(root_));
    platform::Node::Destroy(std::move(labels_));
    platform::FrameLoop::Reset();
    PlayerData::Reset();
    GameCommonVariable::Reset();
  }

  // Pools of the given template rows (every pool grows on demand unless `copies` is set and
  // `grow` is false).
  void AddPools(std::vector<EnemyDataGroup::EnemyTemplate> rows, int copies = 2, bool grow = true) {
    rows_ = std::move(rows);
    root_->AddChild("PoolManager").Add<PoolManager>();
    auto& pools = root_->AddChild("Pools").Add<PoolRegister>();
    for (const auto& row : rows_) {
      pools.poolData.push_back(
          {row.PoolId, EnemyBuilder::EnemyTemplate(row, *labels_), copies, grow});
    }
  }

  // The manager on the game's spawn area, started at battle level `level` and made ready.
  EnemyManager& Start(int level, WaveEnemyDataGroup waves = GameWaves()) {
    waves_ = std::move(waves);
    PlayerData::LevelRound = level;
    platform::Node& spawn = root_->AddChild("spawn");
    spawn.SetPosition(EnemyBuilder::kSpawnCentre);
    platform::Node& middle = root_->AddChild("middle");
    middle.SetPosition(EnemyBuilder::kBossMiddle);
    auto& manager = root_->AddChild("EnemyManager").Add<EnemyManager>();
    manager._WaveEnemyDataGroup = &waves_;
    manager.transform_start_instance_enemy = &spawn;
    manager.transform_middle_position_enemy = &middle;
    manager.max_range_x_instance_enemy_position = EnemyBuilder::kSpawnWidth;
    manager.max_range_y_instance_enemy_position = EnemyBuilder::kSpawnHeight;
    manager.range_x_position_change_direction = EnemyBuilder::kBossSpawnMargin;
    Frames(1);
    manager.RefreshData_Delay();
    manager.RefreshSateGame(true);
    return manager;
  }

  // Frames of 0.1 s.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) platform::FrameLoop::Step(0.1f);
  }

  // Steps until `done` holds, at most `limit` frames; whether it came to hold.
  template <class Done>
  static bool StepUntil(Done done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      platform::FrameLoop::Step(0.1f);
    }
    return done();
  }

  static std::vector<EnemyBehaviour*> Live(const EnemyManager& manager) {
    std::vector<EnemyBehaviour*> live;
    for (IEnemy* enemy : manager.IEnemy) live.push_back(dynamic_cast<EnemyBehaviour*>(enemy));
    return live;
  }

  std::unique_ptr<platform::Node> root_;
  std::unique_ptr<platform::Node> labels_;
  std::vector<EnemyDataGroup::EnemyTemplate> rows_;
  WaveEnemyDataGroup waves_;
};

}  // namespace enemy_test
