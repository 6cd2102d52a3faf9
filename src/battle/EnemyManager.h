// The enemy side of the battle: the wave levels of a battle level and their sub-waves, how
// many enemies each brings and how fast, spawning within the spawn area under an on-screen
// cap, the kill count that clears a wave level and wins the battle level, and the wave notices.
// EnemyManager.cpp holds the waves and the kill count, EnemyManagerSpawn.cpp the spawning and
// the spawn points.
#pragma once

#include <vector>

#include "battle/EnemyLabels.h"
#include "battle/IEnemy.h"
#include "core/EnemyEnums.h"
#include "core/Singleton.h"
#include "core/tables/WaveEnemyDataGroup.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"

class EnemyManager : public Singleton<EnemyManager> {
 public:
  // How many enemies a wave level brings, the seconds between two spawns and the factor on
  // their speed.
  struct WaveSpawning {
    int amount = 1;
    float interval = 0.5f;
    float speed = 1.0f;
  };

  // The wave level that ends every battle level.
  static constexpr int kBossWaveLevel = 5;
  // Spawn points of the first battle levels keep more than this from the previous one.
  static constexpr float kMinSpawnDistance = 2.0f;
  // Redraws of a spawn point that lands too close; past them the last draw stands.
  static constexpr int kMaxSpawnRedraws = 16;
  static constexpr float kBossSpawnDelay = 3.0f;
  // The spawn clock's start value: a grace before the interval starts counting.
  static constexpr float kSubWaveGrace = -1.5f;
  // Enemies on screen never exceed this, whatever the battle level.
  static constexpr int kMaxEnemyOnScreenCap = 10;

  // Scene values.
  const WaveEnemyDataGroup* _WaveEnemyDataGroup = nullptr;
  platform::Node* transform_start_instance_enemy = nullptr;
  platform::Node* transform_middle_position_enemy = nullptr;
  float max_range_x_instance_enemy_position = 0.0f;
  float max_range_y_instance_enemy_position = 0.0f;
  float range_x_position_change_direction = 0.0f;

  // The live enemies in spawn order, and their count.
  std::vector<::IEnemy*> IEnemy;
  int size = 0;
  // Spawn budget of the current sub-wave, and the cap of live enemies.
  int MaxSizeEnemy = 0;
  int MaxEnemyOnScreen = 0;
  int current_size_enemy_instanced_during_waves = 0;
  int current_number_enemy_instance_in_a_wave = 0;
  int total_enemy_in_the_wave = 0;
  float current_time_instance_enemy = 0.0f;
  float time_instance_enemy = 0.0f;
  platform::Vec3 position_instance_enemy;
  platform::Vec3 default_position_instance_enemy;
  int current_number_enemy_destroyed = 0;
  const WaveEnemyData* current_wave_data = nullptr;
  // The pools have been sized for the current wave level (BattlePools).
  bool isPoolsPrepared = false;
  EnemyEnums::EnemyId current_enemy_id = EnemyEnums::EnemyId::None;
  int current_wave_index = 1;
  int current_wave_level = 1;
  // The wave number shown to the player (short battle levels skip wave levels, not numbers).
  int current_wave_level_string = 1;
  bool IsReady = false;
  float enemy_speed = 1.0f;
  float ShowRewardBtnTime_Random = 0.0f;
  bool isShowRewardBtn = false;
  float Fix_x = -10.0f;

  void Start() override;
  // The spawn clock and the steps of the live enemies.
  void Update() override;
  // The placement of the live enemies.
  void LateUpdate() override;

  // Starts the battle once no dialog is open.
  void RefreshData_Delay();
  // Plays battle level `level_wave` again from its first wave; nothing when it lies above
  // the battle level reached.
  void ReloadLevel(int level_wave);
  // Every live enemy back to its pool, none counted.
  void RemoveLevel();
  void RefreshSateGame(bool is_ready) { IsReady = is_ready; }
  // Losing in the first two wave levels restarts the battle level instead of ending it.
  bool isRevival() const { return current_wave_level < 3; }

  void Register(::IEnemy* value);
  // False when the enemy was not live.
  bool UnRegister(::IEnemy* value);

  float GetLimitXLeftInstanceEnemy() const;
  float GetLimitYRightInstanceEnemy() const;
  platform::Vec3 GetMiddlePositionScreenEnemy() const;
  float GetRangeChangeXPosition() const { return range_x_position_change_direction; }

  // An enemy that went back to its pool as killed: it counts towards the wave level when it
  // was live, whatever its kind. Clearing the last wave level wins the battle level.
  void AlterDestroy(::IEnemy& value);
  // An enemy that went back to its pool to be spawned again: it no longer counts as spawned.
  void AlterRefresh(::IEnemy& value);

  // The wave table: what wave level `wave_level` of battle level `level_round` brings.
  static WaveSpawning GetEnemyAmount(int wave_level, int level_round);

  // Spawns one enemy of the kind (a random variant; the boss after a delay).
  void InstanceEnemy(EnemyEnums::EnemyId enemyId);
  platform::Vec3 GetRandomPosition();
  platform::Vec3 GetVisiblePosition();

  // {"LevelRound", "wave_level", "wave_level_string", "wave_index", "enemies": [...]}.
  platform::Json BattleToJson() const;

 private:
  platform::Routine Enumerator_RefreshData();
  platform::Routine Enumerator_InstanceBoss();
  void InitConfig();
  // A new wave level: its data, its amounts and its cap.
  void RefreshData();
  // The current sub-wave: its kind and spawn budget.
  void RefreshLevelRound();
  void SetWaveNotice(bool isBoss);
  // Counts a spawn request towards the sub-wave and moves on to the next sub-wave when the
  // budget is spent.
  void CountSpawnRequest();
  // One more enemy of the wave level gone; clears the wave level at its total.
  void CountDestroyed();
  void WaveLevelCleared();
  // No boss on its way arrives any more.
  void StopIncomingBosses();
  // Takes a plain enemy from `poolID` and sets it up; false when the pool gave none.
  bool SpawnFromPool(PoolEnums::PoolId poolID, platform::Vec3 position);
  void OfferRewardVideo();
  // Keeps the hit-point labels of bunched enemies from covering each other.
  void ArrangeLabels();
  // A random x of the spawn area narrowed to `width`, and a random y of it.
  float DrawSpawnX(float width) const;
  float DrawSpawnY() const;

  platform::RoutineHandle refreshData_;
  // The bosses on their way, one wait each.
  std::vector<platform::RoutineHandle> instanceBosses_;
  // The labels' layout of each frame, kept so that a frame allocates nothing.
  std::vector<EnemyLabels::Entry> labels_ = std::vector<EnemyLabels::Entry>(32);
};
