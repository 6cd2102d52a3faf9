// The action bus of the game scene: interface refreshes and state switches keyed by action id.
#pragma once

#include <any>

#include "core/ActionEnums.h"
#include "core/EventBus.h"
#include "core/EventCallback.h"
#include "core/Singleton.h"

class ActionEventDispatcher : public Singleton<ActionEventDispatcher> {
 public:
  void RegisterEvent(ActionEnums::ActionID actionID, EventCallback action);
  void RemoveEvent(ActionEnums::ActionID actionID, const EventCallback& action);
  void PostEvent(ActionEnums::ActionID actionID, const std::any& param = {});
  void Clear();

  bool HasEvent(ActionEnums::ActionID actionID) const;

 private:
  EventBus _PoolEvent;
};
