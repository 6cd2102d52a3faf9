// Mission bus calls through the scene's dispatcher, gated on the player level.
#include "core/MissionManagerExtension.h"

#include "core/MissionEventDispatcher.h"
#include "core/PlayerData.h"

namespace {

// Forwards mission calls to the dispatcher, which is looked up afresh on each call, so callers
// need not hold it or check for it. Only posting depends on the level: a listener registered at
// level 1 stays registered and receives events once posts pass the gate.
constexpr int kMissionsUnlockLevel = 3;

}  // namespace

// The owner argument is unused here; the template overload has already bound it into the
// EventCallback.
void MissionManagerExtension::RegisterMissionEvent(const void*, MissionEnums::MissionId missionId,
                                                   EventCallback callback) {
  if (MissionEventDispatcher* dispatcher = MissionEventDispatcher::InstanceAwake()) {
    dispatcher->RegisterEvent(missionId, std::move(callback));
  }
}

void MissionManagerExtension::RemoveMissionEvent(const void*, MissionEnums::MissionId missionId,
                                                 const EventCallback& callback) {
  if (MissionEventDispatcher* dispatcher = MissionEventDispatcher::InstanceAwake()) {
    dispatcher->RemoveEvent(missionId, callback);
  }
}

void MissionManagerExtension::PostMissionEvent(const void*, MissionEnums::MissionId missionId,
                                               const std::any& param) {
  // Level 2 returns here and level 3 goes on; a dropped event is not kept for later.
  if (PlayerData::Level < kMissionsUnlockLevel) return;
  if (MissionEventDispatcher* dispatcher = MissionEventDispatcher::InstanceAwake()) {
    dispatcher->PostEvent(missionId, param);
  }
}
