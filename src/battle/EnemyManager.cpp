// Wave levels, sub-waves, the kill count, level won and reload, and the frame steps of the
// enemy manager.
#include "battle/EnemyManager.h"

#include <algorithm>
#include <string>

#include "battle/BattlePools.h"
#include "battle/EnemyBehaviour.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameCommonVariable.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "server/SocketManager.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"
#include "ui/TutorialEnums.h"
#include "ui/UIGameManager.h"

namespace {

using EnemyId = EnemyEnums::EnemyId;

int RandInt(int minInclusive, int maxExclusive) {
  return platform::Random::Range(minInclusive, maxExclusive);
}
float RandF(float minInclusive, float maxInclusive) {
  return platform::Random::Range(minInclusive, maxInclusive);
}

// lo wins when the bounds cross.
int Clamp(int value, int lo, int hi) {
  if (value < lo || lo > hi) return lo;
  if (value > hi) return hi;
  return value;
}

constexpr float kWaveNoticeSeconds = 1.0f;
// Reads "Wave {0}"; {0} takes the displayed wave number.
constexpr const char* kWaveNotice = "第 {0} 波";

}  // namespace

// Draws the size, spawn interval and speed factor of one wave level at battle level L. A field
// that no branch sets keeps WaveSpawning's default, as the interval of wave level 1 does above
// level 15; a wave level outside 1 to 4 gets nothing but defaults.
EnemyManager::WaveSpawning EnemyManager::GetEnemyAmount(int wave_level, int level_round) {
  const int L = level_round;
  WaveSpawning wave;
  switch (wave_level) {
    case 1:
      if (L <= 5) {
        // At level 1 the draw is 4 to 6 and the floor of 5 makes it 5 or 6. At level 5 the draw is
        // 20 to 34, held to 25 to 30.
        wave.amount = Clamp(RandInt(4 * L, 7 * L), 5 * L, 30);
        wave.interval = RandF(3.0f, 4.0f) * 0.5f;
      } else {
        // L is at least 6 here, so 10 * L is 60 or more and the amount is 30.
        wave.amount = std::min(10 * L, 30);
        if (L <= 10) {
          wave.interval = RandF(2.0f, 3.0f) * 0.5f;
        } else if (L <= 15) {
          wave.interval = RandF(1.0f, 2.0f) * 0.5f;
        }
      }
      break;
    case 2:
      if (L <= 5) {
        wave.amount = Clamp(RandInt(7 * L, 10 * L), 5 * L, 40);
        wave.interval = RandF(2.0f, 3.0f) * 0.5f;
      } else {
        wave.amount = std::min(10 * L, 40);
        if (L <= 15) wave.interval = RandF(1.0f, 2.0f) * 0.5f;
      }
      break;
    case 3:
      // Grows by 10 per battle level up to 100, reached at level 10: level 4 gives 40.
      wave.amount = std::min(10 * L, 100);
      wave.interval = RandF(0.5f, 1.0f) * 0.5f;
      if (L > 20) {
        wave.speed = RandF(1.0f, 2.0f);
      } else if (L > 15) {
        wave.speed = RandF(1.0f, 1.5f);
      }
      break;
    case 4:
      if (L <= 20) {
        wave.amount = std::min(10 * L, 150);
        wave.interval = RandF(0.5f, 1.0f) * 0.5f;
        wave.speed = RandF(1.0f, 1.5f);
      } else {
        // From level 21 on, the lower bound 5 * L is at least 105 and passes the upper bound of
        // 100, so Clamp returns 5 * L whatever was drawn: 105 at level 21, 150 at level 30.
        wave.amount = Clamp(RandInt(10 * L, 20 * L), 5 * L, 100);
        wave.interval = RandF(0.5f, 1.0f) * 0.5f;
        wave.speed = RandF(1.0f, 3.0f);
      }
      break;
    default:
      break;
  }
  return wave;
}

void EnemyManager::Start() {
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetLevelProgressVisible(false);
}

void EnemyManager::RefreshData_Delay() {
  // A second request replaces the waiting one, so the set-up does not run twice.
  StopCoroutine(refreshData_);
  refreshData_ = StartCoroutine(Enumerator_RefreshData());
}

platform::Routine EnemyManager::Enumerator_RefreshData() {
  // Looks once a second whether the dialog has closed, so the wave is not announced behind it.
  while (ApplicationManager::Instance && ApplicationManager::Instance->IsDialogEnable) {
    co_await platform::WaitForSeconds{1.0f};
  }
  // The order matters: InitConfig picks the wave level, RefreshData loads its row and amounts, and
  // RefreshLevelRound builds the spawn budget from both.
  InitConfig();
  RefreshData();
  SetWaveNotice(false);
  RefreshLevelRound();
}

void EnemyManager::InitConfig() {
  if (transform_start_instance_enemy) {
    default_position_instance_enemy = transform_start_instance_enemy->position();
  }
  current_wave_index = 1;
  current_wave_level = 1;
  // The number shown to the player, an int despite its name. It is kept apart from
  // current_wave_level because the jump to the boss wave changes that one alone.
  current_wave_level_string = 1;
  // Update does nothing while this is false, so no enemy spawns before the tutorial is completed.
  IsReady = TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame);
}

// Loads the current wave level and zeroes its counts. The sub-wave's budget and its own count are
// left to RefreshLevelRound, which has to run afterwards because it reads the row and the total
// set here.
void EnemyManager::RefreshData() {
  current_size_enemy_instanced_during_waves = 0;
  current_wave_data =
      _WaveEnemyDataGroup ? _WaveEnemyDataGroup->GetData(current_wave_level) : nullptr;
  const WaveSpawning wave = GetEnemyAmount(current_wave_level, PlayerData::LevelRound);
  total_enemy_in_the_wave = wave.amount;
  time_instance_enemy = wave.interval;
  enemy_speed = wave.speed;
  const int onScreen = current_wave_data ? current_wave_data->MaxEnemyOnScreen : 1;
  // With a row value of 4, level 3 allows 12 enemies at once, up to kMaxEnemyOnScreenCap. Without
  // a row the base is 1.
  MaxEnemyOnScreen = Clamp(PlayerData::LevelRound * onScreen, onScreen, kMaxEnemyOnScreenCap);
  current_number_enemy_destroyed = 0;
  ShowRewardBtnTime_Random = RandF(0.3f, 0.6f);
  isShowRewardBtn = false;
  isPoolsPrepared = false;
}

void EnemyManager::RefreshLevelRound() {
  // The spawn clock starts from this value, and Update spawns once it has passed
  // time_instance_enemy.
  current_time_instance_enemy = kSubWaveGrace;
  const WaveProperty* property =
      current_wave_data ? current_wave_data->GetWave(current_wave_index) : nullptr;
  if (!property) return;
  // Here the budget grows and the count goes on: after 30 of 30 spawns, a total of 40 makes it 30
  // of 70, which leaves 40 to come.
  if (property->EnemyId == current_enemy_id && property->IsIncreaseEachLevelRound) {
    MaxSizeEnemy += total_enemy_in_the_wave;
  } else {
    // A fresh budget starts a fresh count, also for a kind that goes on: a count kept from
    // the previous sub-wave would leave this one with nothing to spawn and no way to end.
    MaxSizeEnemy = total_enemy_in_the_wave;
    current_number_enemy_instance_in_a_wave = 0;
  }
  current_enemy_id = property->EnemyId;
}

void EnemyManager::SetWaveNotice(bool isBoss) {
  const std::string shown = std::to_string(current_wave_level_string);
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetGamelLevelSideBanner(true, shown);
  MessageManager* messages = MessageManager::Instance;
  if (isBoss) {
    if (messages) messages->ShowAlarm({});
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::LastwaveWarning, 1.0f);
  } else if (messages) {
    messages->ShowWave(TextFormat::Format(kWaveNotice, {shown}), kWaveNoticeSeconds);
  }
}

// Goes back to a battle level already reached; a higher one is ignored. HighLevelRound keeps its
// best value. Enemies still listed stay alive, and their kills would count towards the new wave,
// so RemoveLevel belongs before this.
void EnemyManager::ReloadLevel(int level_wave) {
  if (PlayerData::LevelRound < level_wave) return;
  StopIncomingBosses();
  PlayerData::LevelRound = level_wave;
  PlayerData::HighLevelRound = std::max(PlayerData::HighLevelRound, PlayerData::LevelRound);
  PlayerData::SaveLevelRound();
  PlayerData::SaveHighLevelRound();
  // With no previous kind to match, RefreshLevelRound starts a fresh budget instead of adding to
  // the old one.
  current_enemy_id = EnemyId::None;
  current_wave_index = 1;
  current_wave_level = 1;
  current_wave_level_string = 1;
  RefreshData();
  SetWaveNotice(false);
  RefreshLevelRound();
}

void EnemyManager::StopIncomingBosses() {
  for (const platform::RoutineHandle handle : instanceBosses_) StopCoroutine(handle);
  instanceBosses_.clear();
}

void EnemyManager::RemoveLevel() {
  // A boss still on its way would arrive in whatever level comes next.
  StopIncomingBosses();
  while (!IEnemy.empty()) {
    ::IEnemy* enemy = IEnemy.back();
    // Remove sends an EnemyBehaviour to its pool without reporting a kill, so clearing the field
    // cannot win the wave. The UnRegister after it shortens the list and lets the loop end.
    enemy->Remove();
    UnRegister(enemy);
  }
}

void EnemyManager::Register(::IEnemy* value) {
  // A duplicate entry would be stepped twice a frame and take two places under the on-screen
  // limit.
  if (!value || std::find(IEnemy.begin(), IEnemy.end(), value) != IEnemy.end()) return;
  IEnemy.push_back(value);
  size = static_cast<int>(IEnemy.size());
}

// The result tells the callers whether the enemy was still listed, which is how they ignore a
// repeated report.
bool EnemyManager::UnRegister(::IEnemy* value) {
  const auto it = std::find(IEnemy.begin(), IEnemy.end(), value);
  if (it == IEnemy.end()) return false;
  IEnemy.erase(it);
  size = static_cast<int>(IEnemy.size());
  return true;
}

// Every live enemy was spawned in the current wave level (a wave level clears only once all
// its spawns are gone), so each counts whatever sub-wave's kind it has: a wave level whose
// sub-waves switch kind would otherwise wait for ever for kills of its earlier kind.
void EnemyManager::AlterDestroy(::IEnemy& value) {
  // An enemy is counted once: a second report of the same kill finds it gone from the list.
  if (!UnRegister(&value)) return;
  CountDestroyed();
}

void EnemyManager::AlterRefresh(::IEnemy& value) {
  if (!UnRegister(&value)) return;
  // Both spawn counts step back, which reopens the spawn test in Update: with 30 of 30 spawned,
  // one return makes it 29 and one more enemy may come. The kill count stays as it was.
  current_size_enemy_instanced_during_waves =
      std::max(0, current_size_enemy_instanced_during_waves - 1);
  current_number_enemy_instance_in_a_wave =
      std::max(0, current_number_enemy_instance_in_a_wave - 1);
}

void EnemyManager::CountDestroyed() {
  current_number_enemy_destroyed += 1;
  // Compared with the whole wave's total, not with the number spawned so far.
  if (current_number_enemy_destroyed < total_enemy_in_the_wave) return;
  WaveLevelCleared();
}

// Moves on to the next wave level, or wins the battle level when no further one exists, then loads
// the new wave in both cases.
void EnemyManager::WaveLevelCleared() {
  current_wave_index = 1;
  current_wave_level += 1;
  current_wave_level_string = current_wave_level;
  const int L = PlayerData::LevelRound;
  // Lower battle levels skip to the boss sooner: up to level 10 after wave level 2, from 11 to 20
  // after wave level 3. The displayed number stays 3 or 4.
  if ((L <= 10 && current_wave_level == 3) || (L >= 11 && L <= 20 && current_wave_level == 4)) {
    current_wave_level = kBossWaveLevel;
  }
  if (!_WaveEnemyDataGroup || _WaveEnemyDataGroup->IsLastedLevel(current_wave_level)) {
    current_wave_level = 1;
    current_wave_level_string = 1;
    // Raised before RefreshData below, which sizes the new wave by LevelRound.
    PlayerData::LevelRound = PlayerData::AddSaturated(PlayerData::LevelRound, 1);
    PlayerData::HighLevelRound = std::max(PlayerData::HighLevelRound, PlayerData::LevelRound);
    PlayerData::SaveLevelRound();
    PlayerData::SaveHighLevelRound();
    if (SocketManager::instance)
      SocketManager::instance->PostProgress(PlayerData::LevelRound, true);
    if (GameManager* board = GameManager::Instance) board->EnableNextGame();
  } else {
    SetWaveNotice(current_wave_level == kBossWaveLevel);
  }
  RefreshData();
  RefreshLevelRound();
}

void EnemyManager::Update() {
  if (!IsReady) return;
  const GameManager* board = GameManager::Instance;
  if (GameCommonVariable::isPause || (board && board->Is_game_over_loading) ||
      GameCommonVariable::isBattlePause || GameCommonVariable::isEnemyPause) {
    return;
  }
  // In the wave level's first frame of play, when every pool register has started: from
  // here on no pool of the battle grows.
  if (!isPoolsPrepared) {
    isPoolsPrepared = true;
    BattlePools::Prepare(MaxEnemyOnScreen);
  }
  // Steps change positions; nodes and labels are placed afterwards, in LateUpdate.
  for (std::size_t i = 0; i < IEnemy.size(); ++i) IEnemy[i]->IUpdate();
  // With the screen full the spawn clock stands still, so a freed place does not release a spawn
  // saved up meanwhile.
  if (size >= MaxEnemyOnScreen) return;
  current_time_instance_enemy += platform::Time::deltaTime();
  // Three limits must agree: the interval has passed, the sub-wave has budget left, and the wave
  // total is not used up. At most one enemy spawns per frame.
  if (current_time_instance_enemy > time_instance_enemy &&
      current_number_enemy_instance_in_a_wave < MaxSizeEnemy &&
      current_size_enemy_instanced_during_waves < total_enemy_in_the_wave) {
    current_time_instance_enemy = 0.0f;
    InstanceEnemy(current_enemy_id);
  }
  OfferRewardVideo();
}

void EnemyManager::OfferRewardVideo() {
  if (isShowRewardBtn || total_enemy_in_the_wave <= 0) return;
  // The share of the wave still to spawn. The threshold lies between 0.3 and 0.6, so the 1.0 of
  // wave level 1 rules the offer out there. With a total of 40 and a threshold of 0.5, the button
  // appears once 20 have spawned.
  const float progress = current_wave_level == 1
                             ? 1.0f
                             : static_cast<float>(total_enemy_in_the_wave -
                                                  current_size_enemy_instanced_during_waves) /
                                   static_cast<float>(total_enemy_in_the_wave);
  if (progress > ShowRewardBtnTime_Random) return;
  // Set even when there is no HUD, so the offer is made once per wave level; RefreshData clears
  // it.
  isShowRewardBtn = true;
  if (UIGameManager* hud = UIGameManager::Instance) hud->UpdateRewardADButton(true);
}

void EnemyManager::LateUpdate() {
  const GameManager* board = GameManager::Instance;
  const bool frozen = GameCommonVariable::isPause || (board && board->Is_game_over_loading);
  const bool held = GameCommonVariable::isBattlePause || GameCommonVariable::isEnemyPause;
  // A battle or enemy pause stops the steps in Update but not the placing here, so labels keep
  // following bodies that a tween moves.
  if (frozen && !held) return;
  // Placing may take the enemy out of the list (it left the screen); the next one then
  // moves into its index.
  for (std::size_t i = 0; i < IEnemy.size();) {
    ::IEnemy* enemy = IEnemy[i];
    enemy->IRenderer();
    if (i < IEnemy.size() && IEnemy[i] == enemy) ++i;
  }
  // Runs after the whole list is placed, because the layout starts from the label positions that
  // IRenderer has just set.
  ArrangeLabels();
}

void EnemyManager::ArrangeLabels() {
  labels_.clear();
  for (const ::IEnemy* enemy : IEnemy) {
    const auto* behaviour = dynamic_cast<const EnemyBehaviour*>(enemy);
    EnemyLabels::Entry entry;
    // Skips enemies that show no label. A label hidden for lack of room is still entered, so it
    // returns as soon as a spot is free.
    if (behaviour && behaviour->LabelEntry(entry)) labels_.push_back(entry);
  }
  EnemyLabels::Arrange(labels_);
  // Arrange has sorted the entries, so they no longer match the order of the enemy list; the label
  // pointer in the entry ties it to its enemy.
  for (const EnemyLabels::Entry& entry : labels_) {
    platform::Node& label = *entry.label;
    if (label.activeSelf() != entry.shown) label.SetActive(entry.shown);
    label.SetPosition({entry.at.x, entry.at.y, 0.0f});
    // A plate fits its amount.
    if (label.Get<platform::Image>()) label.SetSize(entry.size);
  }
}

platform::Json EnemyManager::BattleToJson() const {
  platform::Json enemies = platform::Json::array();
  for (const ::IEnemy* enemy : IEnemy) {
    // Enemies of another base have no JSON form and are left out, so the array can be shorter than
    // the list.
    if (const auto* behaviour = dynamic_cast<const EnemyBehaviour*>(enemy)) {
      enemies.push_back(behaviour->ToJson());
    }
  }
  return {{"LevelRound", PlayerData::LevelRound},
          {"wave_level", current_wave_level},
          {"wave_level_string", current_wave_level_string},
          {"wave_index", current_wave_index},
          {"IsReady", IsReady},
          {"enemies", std::move(enemies)}};
}
