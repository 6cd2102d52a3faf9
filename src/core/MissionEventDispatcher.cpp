// The mission bus over its key texts.
#include "core/MissionEventDispatcher.h"

#include <utility>

// Puts a mission-id interface over one private text-keyed event pool: each call that takes an id
// first turns it into its key with MissionEnums::GetKey. An id outside the table therefore throws
// before the pool is touched.
void MissionEventDispatcher::RegisterEvent(MissionEnums::MissionId missionId,
                                           EventCallback action) {
  _PoolEvent.RegisterEvent(MissionEnums::GetKey(missionId), std::move(action));
}

void MissionEventDispatcher::RemoveEvent(MissionEnums::MissionId missionId,
                                         const EventCallback& action) {
  _PoolEvent.RemoveEvent(MissionEnums::GetKey(missionId), action);
}

void MissionEventDispatcher::PostEvent(MissionEnums::MissionId missionId, const std::any& param) {
  _PoolEvent.PostEvent(MissionEnums::GetKey(missionId), param);
}

// This empties the pool for every mission id at once.
void MissionEventDispatcher::Clear() { _PoolEvent.Clear(); }

bool MissionEventDispatcher::HasEvent(MissionEnums::MissionId missionId) const {
  return _PoolEvent.HasKey(MissionEnums::GetKey(missionId));
}
