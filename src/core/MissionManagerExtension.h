// The mission bus as any scene object uses it. Missions unlock at player level 3: below it,
// mission events are dropped. Calls do nothing while the scene has no dispatcher.
#pragma once

#include <any>
#include <type_traits>
#include <utility>

#include "core/EventCallback.h"
#include "core/MissionEnums.h"

struct MissionManagerExtension {
  static void RegisterMissionEvent(const void* mono, MissionEnums::MissionId missionId,
                                   EventCallback callback);
  // A callable owned by mono; keep it to remove it later.
  template <class F>
  requires(
      !std::is_convertible_v<F, EventCallback> &&
      !std::is_pointer_v<F>) static void RegisterMissionEvent(const void* mono,
                                                              MissionEnums::MissionId missionId,
                                                              F callback) {
    RegisterMissionEvent(mono, missionId, EventCallback(mono, std::move(callback)));
  }
  static void RemoveMissionEvent(const void* mono, MissionEnums::MissionId missionId,
                                 const EventCallback& callback);
  template <class F>
  requires(!std::is_convertible_v<F, EventCallback> &&
           !std::is_pointer_v<F>) static void RemoveMissionEvent(const void* mono,
                                                                 MissionEnums::MissionId missionId,
                                                                 const F& callback) {
    RemoveMissionEvent(mono, missionId, EventCallback(mono, callback));
  }
  static void PostMissionEvent(const void* mono, MissionEnums::MissionId missionId,
                               const std::any& param = {});
};
