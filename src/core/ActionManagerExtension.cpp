// Action bus calls through the scene's dispatcher.
#include "core/ActionManagerExtension.h"

#include "core/ActionEventDispatcher.h"

// Routes register, remove and post calls to the dispatcher that InstanceAwake returns, and drops
// them when it returns null. A registration dropped this way is not kept for later, so callers
// must register once the dispatcher exists. The owner pointer is ignored here; the header's
// templates have already put it into the EventCallback.
void ActionManagerExtension::RegisterActionEvent(const void*, ActionEnums::ActionID actionID,
                                                 EventCallback callback) {
  if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::InstanceAwake()) {
    dispatcher->RegisterEvent(actionID, std::move(callback));
  }
}

void ActionManagerExtension::RemoveActionEvent(const void*, ActionEnums::ActionID actionID,
                                               const EventCallback& callback) {
  if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::InstanceAwake()) {
    dispatcher->RemoveEvent(actionID, callback);
  }
}

void ActionManagerExtension::PostActionEvent(const void*, ActionEnums::ActionID actionID,
                                             const std::any& param) {
  if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::InstanceAwake()) {
    dispatcher->PostEvent(actionID, param);
  }
}
