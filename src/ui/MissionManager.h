// The live missions: counts mission events, keeps progress and steps in the save, renews the
// daily missions once per UTC day and pays a claimed mission's rewards.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventCallback.h"
#include "core/MissionEnums.h"
#include "core/Singleton.h"
#include "core/tables/MissionData.h"
#include "platform/event.h"
#include "platform/json_fwd.h"
#include "platform/routine.h"

class MissionManager : public Singleton<MissionManager> {
 public:
  struct Mission {
    MissionData::MissionProperty MissionProperty;
    MissionEnums::MissionId MissionId = MissionEnums::MissionId::None;
    int Quantity = 0;
    bool IsMax = false;      // the target is reached
    bool IsRefresh = false;  // claimed; loads its next step
  };

  // Design records, copied from the tables when the manager is built.
  std::vector<::MissionData> DailyQuest;
  std::vector<::MissionData> MissionData;
  ::MissionIcon MissionIcon;

  std::vector<Mission> _Missions;
  double _NextTimeForDailyQuest = 0;
  bool _IsUpdateTime = false;
  // Raised each second of the countdown with its text.
  platform::Event<const std::string&> OnUpdateTime;

  bool IsHaveMissionCompleted() const;
  const Mission* GetMissionData(MissionEnums::MissionId id) const;
  int GetQuantity(MissionEnums::MissionId id) const;
  int GetQuantityTarget(MissionEnums::MissionId id) const;
  bool IsSameLevelTarget(MissionEnums::MissionId id, int levelTarget) const;
  static std::string GetDescription(MissionEnums::MissionId id,
                                    const MissionData::MissionProperty& property);
  // "hh:mm:ss" of the time to the daily reset.
  std::string GetTimeDailyQuest() const;

  // Pays a mission at its target and moves it to its next step; false (nothing paid) for a
  // mission that is absent or not complete.
  bool OnGetReward(MissionEnums::MissionId id);

  // Seconds to the next daily reset from the stored reset date, then the countdown (one
  // routine at most).
  void RecomputeDailyCountdown();
  void StartDailyCountdown();

  // The host's dump: a row per live mission (id key, step, progress, target, complete) and
  // the reset countdown.
  platform::Json MissionsToJson() const;

  // The counting of one event; public for the bus handlers.
  void CountMission(MissionEnums::MissionId id);

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  void RefreshSave();
  void RefreshInstance();
  bool IsMaxMission(MissionEnums::MissionId id, int step) const;
  const ::MissionData* FindRecord(MissionEnums::MissionId id) const;
  Mission* FindLive(MissionEnums::MissionId id);
  void OnGetRewardCompleted(MissionEnums::MissionId id);
  platform::Routine DailyCountdown();

  std::vector<std::pair<MissionEnums::MissionId, EventCallback>> handlers_;
  platform::RoutineHandle countdown_{};
  platform::Event<bool>::Id pauseListener_ = 0;
};
