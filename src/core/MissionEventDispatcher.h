// The mission bus of the game scene: mission progress keyed by mission id.
#pragma once

#include <any>

#include "core/EventBus.h"
#include "core/EventCallback.h"
#include "core/MissionEnums.h"
#include "core/Singleton.h"

class MissionEventDispatcher : public Singleton<MissionEventDispatcher> {
 public:
  void RegisterEvent(MissionEnums::MissionId missionId, EventCallback action);
  void RemoveEvent(MissionEnums::MissionId missionId, const EventCallback& action);
  void PostEvent(MissionEnums::MissionId missionId, const std::any& param = {});
  void Clear();

  bool HasEvent(MissionEnums::MissionId missionId) const;

 private:
  EventBus _PoolEvent;
};
