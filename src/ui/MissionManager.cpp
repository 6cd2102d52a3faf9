// Mission counting, persistence, the daily reset and mission rewards.
#include "ui/MissionManager.h"

#include <algorithm>
#include <chrono>

#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/GameConfig.h"
#include "core/Helper.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "core/tables/TableLookup.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"

namespace {

using MissionId = MissionEnums::MissionId;
using Action = ActionEnums::ActionID;

// Each id listed here gets a counting handler in OnSingletonAwake. An id left out receives no
// counting, and GetDescription has its own switch that needs the same ids.
constexpr MissionId kCountedIds[] = {MissionId::Merge,       MissionId::GetBonus,
                                     MissionId::UpgradeItem, MissionId::BuyItem,
                                     MissionId::TapOnItem,   MissionId::TapOnBox};

// The enum's number is the key of a mission's saved level and value, and RefreshSave casts it back
// to an id. Renumbering the enum would attach old progress to other missions.
int Index(MissionId id) { return static_cast<int>(id); }

// The stored reset day; a missing or unreadable date counts as long ago.
platform::UtcTime StoredResetDay() {
  // Cutting the time down to midnight lets this day be compared directly with Today().
  platform::UtcTime day = Helper::GetDefaultUTCTime();
  Helper::TryParseUtcTime(PlayerData::_LastTimeDailyQuest, day);
  return std::chrono::floor<std::chrono::days>(day);
}

platform::UtcTime Today() { return std::chrono::floor<std::chrono::days>(Helper::GetUtcTime()); }

// Seconds until a day has passed since the stored reset day, within 0 .. one day.
double SecondsToDailyReset() {
  // The stored day begins at midnight, so at 18:00 on that day 64800 seconds have passed and 21600
  // of 86400 remain. The upper bound matters when the clock is set back before the stored day: the
  // difference turns negative and would otherwise give more than a day.
  const std::chrono::duration<double> since = Helper::GetUtcTime() - StoredResetDay();
  return std::clamp(GameConfig::MaxTimeForNextDailyQuest - since.count(), 0.0,
                    static_cast<double>(GameConfig::MaxTimeForNextDailyQuest));
}

// One mission reward through the board's claim path.
void PayReward(GameManager& game, const MissionData::MissionReward& reward) {
  using RewardId = RewardEnums::RewardId;
  const EquipmentEnums::AbilityId noAbility{};
  switch (reward.RewardId) {
    case RewardId::X5RewardCoins:
      game.CliamReward(ClaimRewardType::Buff, reward.Value, 0, noAbility, BuffType::X5RewardCoins,
                       LedgerEnums::Source::Mission);
      return;
    case RewardId::Diamonds:
      game.CliamReward(ClaimRewardType::Diamond, reward.Value, 0, noAbility, BuffType::Box,
                       LedgerEnums::Source::Mission);
      return;
    case RewardId::SpeedUp:
      game.CliamReward(ClaimRewardType::Buff, reward.Value, 0, noAbility, BuffType::SpeedUP,
                       LedgerEnums::Source::Mission);
      return;
    case RewardId::Box:
      // A reward box holds a random reward car, not the best car unlocked.
      for (int i = 0; i < reward.Value; ++i) game.SetRandomReward();
      return;
    case RewardId::Cash:
      // Cash is the one kind that passes its Unit along with the Value.
      game.CliamReward(ClaimRewardType::Coin, reward.Value, reward.Unit, noAbility, BuffType::Box,
                       LedgerEnums::Source::Mission);
      return;
    default:
      return;  // refused before anything is paid
  }
}

}  // namespace

void MissionManager::OnSingletonAwake() {
  for (MissionId id : kCountedIds) {
    // The id is captured by value because the loop variable is gone when the event arrives. The
    // callback is kept in handlers_ so that OnSingletonDestroy can hand it back for removal.
    EventCallback callback(this, [this, id] { CountMission(id); });
    MissionManagerExtension::RegisterMissionEvent(this, id, callback);
    handlers_.emplace_back(id, std::move(callback));
  }
  // Tutorial events reach the bus but count for nothing.
  EventCallback ignore(this, [] {});
  MissionManagerExtension::RegisterMissionEvent(this, MissionId::Tutorial, ignore);
  handlers_.emplace_back(MissionId::Tutorial, std::move(ignore));

  // The order matters: RefreshSave rebuilds the list from the save, then RefreshInstance adds only
  // records that are not in it yet. The event follows once the list is complete.
  RefreshSave();
  RefreshInstance();
  ActionManagerExtension::PostActionEvent(this, Action::RefreshUICompleteMission);
  // The countdown always runs, so that a new day reaches a running game.
  pauseListener_ = platform::Application::pauseChanged().AddListener([this](bool paused) {
    // On resume the remaining time is renewed at once instead of at the routine's next turn; a
    // routine already running is not started twice.
    if (!paused) RecomputeDailyCountdown();
  });
  RecomputeDailyCountdown();
}

void MissionManager::OnSingletonDestroy() {
  for (const auto& [id, callback] : handlers_) {
    MissionManagerExtension::RemoveMissionEvent(this, id, callback);
  }
  handlers_.clear();
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  // DailyCountdown tests this flag at the top of each turn and ends when it is false.
  _IsUpdateTime = false;
}

// The daily table wins when both tables hold the id. The pointer leads into the manager's own
// vectors, so it holds only while they are unchanged.
const ::MissionData* MissionManager::FindRecord(MissionId id) const {
  if (const auto* daily = FindRow(DailyQuest, id, &MissionData::_MissionId)) return daily;
  return FindRow(MissionData, id, &MissionData::_MissionId);
}

// True when no record of this id, in either table, has a step left. An id without any record is
// therefore also finished, which keeps RefreshSave from making a mission for it.
bool MissionManager::IsMaxMission(MissionId id, int step) const {
  for (const auto* records : {&DailyQuest, &MissionData}) {
    for (const ::MissionData& record : *records) {
      if (record._MissionId == id && !record.IsMaxLevel(step)) return false;
    }
  }
  return true;
}

// The pointer leads into _Missions, so adding, erasing or clearing entries can invalidate it. Null
// means the mission is not live.
MissionManager::Mission* MissionManager::FindLive(MissionId id) {
  for (Mission& mission : _Missions) {
    if (mission.MissionId == id) return &mission;
  }
  return nullptr;
}

const MissionManager::Mission* MissionManager::GetMissionData(MissionId id) const {
  // The cast only shares the search: FindLive changes nothing, and the result is const again.
  return const_cast<MissionManager*>(this)->FindLive(id);
}

// Applies the daily reset if a new day has come, then rebuilds the live list from the save. Runs
// at start and whenever the countdown reaches zero.
void MissionManager::RefreshSave() {
  // Whole days are compared, so several missed days cause one reset, and a clock set back causes
  // none.
  if (Today() > StoredResetDay()) {
    // The new date and the cleared missions reach the save together.
    platform::SettingsStore::Batch batch;
    PlayerData::_LastTimeDailyQuest = Helper::GetUtcTimeStringNonHours();
    PlayerData::SaveTimeDailyQuest();
    // Only daily records go back to step 0; missions found only in the other table keep their step
    // and progress.
    for (const ::MissionData& record : DailyQuest) {
      PlayerData::SaveMissionLevel(Index(record._MissionId), 0);
      PlayerData::SaveMissionValue(Index(record._MissionId), 0);
    }
  }
  _Missions.clear();
  // Index 0 is skipped, so counting starts with the first id after it.
  for (int i = 1; i < static_cast<int>(PlayerData::MissionLevel.size()); ++i) {
    const auto id = static_cast<MissionId>(i);
    const int step = PlayerData::GetMissionLevel(i);
    if (IsMaxMission(id, step)) continue;
    Mission mission;
    mission.MissionId = id;
    mission.Quantity = PlayerData::GetMissionValue(i);
    _Missions.push_back(mission);
  }
  for (Mission& mission : _Missions) {
    if (const ::MissionData* record = FindRecord(mission.MissionId)) {
      mission.MissionProperty =
          record->GetMissionProperty(PlayerData::GetMissionLevel(Index(mission.MissionId)));
      // A save from a larger target keeps its progress, but never beyond the new one.
      mission.Quantity = std::min(mission.Quantity, mission.MissionProperty.QuantityTarget);
      mission.IsMax = mission.Quantity == mission.MissionProperty.QuantityTarget;
    }
  }
}

// Adds records that the save did not yield, such as those whose index lies beyond the saved
// levels. They start with quantity 0.
void MissionManager::RefreshInstance() {
  for (const auto* records : {&DailyQuest, &MissionData}) {
    for (const ::MissionData& record : *records) {
      if (FindLive(record._MissionId)) continue;
      const int step = PlayerData::GetMissionLevel(Index(record._MissionId));
      // A finished record is skipped only when the list already has an entry. If everything is
      // finished, the first record still goes in, and the later ones are then skipped.
      if (!_Missions.empty() && record.IsMaxLevel(step)) continue;
      Mission mission;
      mission.MissionId = record._MissionId;
      mission.MissionProperty = record.GetMissionProperty(step);
      _Missions.push_back(mission);
    }
  }
}

// Counts one event, saves it at once and tells listeners which mission changed. With a target of
// 5, the fifth event sets IsMax and a sixth is dropped at the check below, so surplus events do
// not carry over to the next step.
void MissionManager::CountMission(MissionId id) {
  Mission* mission = FindLive(id);
  // A negative Level bars a mission from counting, just as it bars it from a claim in OnGetReward.
  if (mission == nullptr || mission->MissionProperty.Level < 0) return;
  if (mission->Quantity >= mission->MissionProperty.QuantityTarget) return;
  mission->Quantity += 1;
  if (mission->Quantity >= mission->MissionProperty.QuantityTarget) {
    mission->Quantity = mission->MissionProperty.QuantityTarget;
    mission->IsMax = true;
  }
  PlayerData::SaveMissionValue(Index(id), mission->Quantity);
  ActionManagerExtension::PostActionEvent(this, Action::UpdateMissionValue, Index(id));
}

// Equality is enough, because loading caps the quantity at the target and counting stops there.
bool MissionManager::IsHaveMissionCompleted() const {
  return std::ranges::any_of(_Missions, [](const Mission& m) {
    return m.MissionProperty.Level >= 0 && m.MissionId != MissionId::None &&
           m.Quantity == m.MissionProperty.QuantityTarget;
  });
}

int MissionManager::GetQuantity(MissionId id) const {
  const Mission* mission = GetMissionData(id);
  return mission ? mission->Quantity : 0;
}

// Gives 0 for a mission that is not live, so a caller must not divide by the result unchecked.
int MissionManager::GetQuantityTarget(MissionId id) const {
  const Mission* mission = GetMissionData(id);
  return mission ? mission->MissionProperty.QuantityTarget : 0;
}

bool MissionManager::IsSameLevelTarget(MissionId id, int levelTarget) const {
  const Mission* mission = GetMissionData(id);
  return mission && mission->MissionProperty.LevelTarget == levelTarget;
}

// Puts the target into the language's pattern for this kind of mission. The pattern is read at
// each call, so a changed text shows the next time; ids without a pattern give an empty string.
std::string MissionManager::GetDescription(MissionId id,
                                           const MissionData::MissionProperty& property) {
  const std::string* pattern = nullptr;
  switch (id) {
    case MissionId::Merge:
      pattern = &ApplicationLanguage::Text_description_mission_merge;
      break;
    case MissionId::GetBonus:
      pattern = &ApplicationLanguage::Text_description_mission_get_bonus;
      break;
    case MissionId::UpgradeItem:
      pattern = &ApplicationLanguage::Text_description_mission_upgrade_item;
      break;
    case MissionId::BuyItem:
      pattern = &ApplicationLanguage::Text_description_mission_buy_item;
      break;
    case MissionId::TapOnItem:
      pattern = &ApplicationLanguage::Text_description_mission_tap_item;
      break;
    case MissionId::TapOnBox:
      pattern = &ApplicationLanguage::Text_description_mission_tap_box;
      break;
    default:
      return {};
  }
  return TextFormat::Format(*pattern, property.QuantityTarget);
}

std::string MissionManager::GetTimeDailyQuest() const {
  // Formats the value last stored by the countdown, not a fresh reading of the clock.
  return Helper::ConvertToTime(_NextTimeForDailyQuest);
}

bool MissionManager::OnGetReward(MissionId id) {
  Mission* mission = FindLive(id);
  // Only a complete mission pays: its step moves on at once, so it pays once.
  if (mission == nullptr || !mission->IsMax || mission->MissionProperty.Level < 0) return false;
  // All rewards are checked before the first is paid, so a bad entry late in the list cannot leave
  // the mission half paid and still claimable.
  for (const auto& reward : mission->MissionProperty._MissionReward) {
    if (static_cast<int>(reward.RewardId) > static_cast<int>(RewardEnums::RewardId::Cash)) {
      platform::Log::Error("mission reward: reward id " +
                           std::to_string(static_cast<int>(reward.RewardId)) + " is out of range");
      return false;
    }
  }
  GameManager* game = GameManager::InstanceAwake();
  if (game == nullptr) {
    platform::Log::Error("mission reward: no board to pay through; the mission stays claimable");
    return false;
  }
  for (const auto& reward : mission->MissionProperty._MissionReward) PayReward(*game, reward);
  // This call may erase the entry that `mission` points to, so the pointer must not be used after
  // it.
  OnGetRewardCompleted(id);
  return true;
}

// Works in two passes: the first saves the next step and either erases the mission or marks it,
// the second loads the new step into marked missions. Claiming step 0 saves 1 and then loads the
// properties of step 1.
void MissionManager::OnGetRewardCompleted(MissionId id) {
  for (auto it = _Missions.begin(); it != _Missions.end();) {
    if (it->MissionId != id || !it->IsMax) {
      ++it;
      continue;
    }
    const int step = PlayerData::GetMissionLevel(Index(id)) + 1;
    PlayerData::SaveMissionLevel(Index(id), step);
    if (IsMaxMission(id, step)) {
      // erase returns the following entry, so the iterator must not be advanced here as well.
      it = _Missions.erase(it);
    } else {
      it->IsRefresh = true;
      ++it;
    }
  }
  for (Mission& mission : _Missions) {
    if (!mission.IsRefresh) continue;
    const ::MissionData* record = FindRecord(mission.MissionId);
    if (record == nullptr) continue;
    mission.Quantity = 0;
    // The saved progress is cleared too; otherwise the next start would load the old count against
    // the new target.
    PlayerData::SaveMissionValue(Index(mission.MissionId), 0);
    mission.MissionProperty =
        record->GetMissionProperty(PlayerData::GetMissionLevel(Index(mission.MissionId)));
    mission.IsMax = false;
    mission.IsRefresh = false;
  }
  // Posted after both passes, so listeners that read the list find the new step or the mission
  // gone.
  ActionManagerExtension::PostActionEvent(this, Action::RefreshLayoutMission);
}

void MissionManager::RecomputeDailyCountdown() {
  _NextTimeForDailyQuest = SecondsToDailyReset();
  StartDailyCountdown();
}

void MissionManager::StartDailyCountdown() {
  // The flag stands for a running routine, which makes repeated calls harmless.
  if (_IsUpdateTime) return;
  _IsUpdateTime = true;
  countdown_ = StartCoroutine(DailyCountdown());
}

platform::Routine MissionManager::DailyCountdown() {
  while (_IsUpdateTime) {
    // Read from the clock each second: a jump of the clock or a pause cannot make it drift.
    _NextTimeForDailyQuest = SecondsToDailyReset();
    if (_NextTimeForDailyQuest <= 0) {
      // RefreshSave must store today's date here: the loop goes round again without waiting, and
      // only the new date makes the remaining time positive.
      RefreshSave();
      RefreshInstance();
      ActionManagerExtension::PostActionEvent(this, Action::RefreshLayoutMission);
      continue;  // the stored day is today now: the next day's countdown
    }
    OnUpdateTime.Invoke(Helper::ConvertToTime(_NextTimeForDailyQuest));
    co_await platform::WaitForSecondsRealtime{1.0f};
  }
}

platform::Json MissionManager::MissionsToJson() const {
  // Rows follow the order of the live list, so finished missions that were erased do not appear.
  platform::Json rows = platform::Json::array();
  for (const Mission& mission : _Missions) {
    rows.push_back({{"id", std::string(MissionEnums::GetKey(mission.MissionId))},
                    {"step", mission.MissionProperty.Level},
                    {"quantity", mission.Quantity},
                    {"target", mission.MissionProperty.QuantityTarget},
                    {"complete", mission.IsMax}});
  }
  return {{"rows", rows}, {"reset_in", GetTimeDailyQuest()}};
}
