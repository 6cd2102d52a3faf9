// The action bus as any scene object uses it: calls go to the game scene's dispatcher and do
// nothing while there is none.
#pragma once

#include <any>
#include <type_traits>
#include <utility>

#include "core/ActionEnums.h"
#include "core/EventCallback.h"

struct ActionManagerExtension {
  static void RegisterActionEvent(const void* mono, ActionEnums::ActionID actionID,
                                  EventCallback callback);
  // A callable owned by mono. To remove it later, keep the callable (or an EventCallback) and
  // pass it again; a bound member function can be rebuilt at will.
  template <class F>
  requires(!std::is_convertible_v<F, EventCallback> &&
           !std::is_pointer_v<F>) static void RegisterActionEvent(const void* mono,
                                                                  ActionEnums::ActionID actionID,
                                                                  F callback) {
    RegisterActionEvent(mono, actionID, EventCallback(mono, std::move(callback)));
  }
  static void RemoveActionEvent(const void* mono, ActionEnums::ActionID actionID,
                                const EventCallback& callback);
  template <class F>
  requires(!std::is_convertible_v<F, EventCallback> &&
           !std::is_pointer_v<F>) static void RemoveActionEvent(const void* mono,
                                                                ActionEnums::ActionID actionID,
                                                                const F& callback) {
    RemoveActionEvent(mono, actionID, EventCallback(mono, callback));
  }
  static void PostActionEvent(const void* mono, ActionEnums::ActionID actionID,
                              const std::any& param = {});
};
