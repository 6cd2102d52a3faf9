// The action bus over its key texts.
#include "core/ActionEventDispatcher.h"

#include <utility>

// Forwards calls to one EventBus after turning the action id into its key text, so a listener and
// a post under the same id meet on the same string. An id outside the key table throws before the
// bus is called.
void ActionEventDispatcher::RegisterEvent(ActionEnums::ActionID actionID, EventCallback action) {
  _PoolEvent.RegisterEvent(ActionEnums::GetActionString(actionID), std::move(action));
}

void ActionEventDispatcher::RemoveEvent(ActionEnums::ActionID actionID,
                                        const EventCallback& action) {
  _PoolEvent.RemoveEvent(ActionEnums::GetActionString(actionID), action);
}

void ActionEventDispatcher::PostEvent(ActionEnums::ActionID actionID, const std::any& param) {
  _PoolEvent.PostEvent(ActionEnums::GetActionString(actionID), param);
}

void ActionEventDispatcher::Clear() { _PoolEvent.Clear(); }

bool ActionEventDispatcher::HasEvent(ActionEnums::ActionID actionID) const {
  return _PoolEvent.HasKey(ActionEnums::GetActionString(actionID));
}
