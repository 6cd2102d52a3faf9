// Registration and delivery of notifications.
#include "core/NotificationCenter.h"

#include <algorithm>

#include "core/ArgumentNullException.h"
#include "platform/log.h"

namespace Notification {

// Keeps a list of target and delegate pairs per name and delivers posts by walking it. Registering
// and removing build a new list and swap it in, so a delegate may do either, or clear the center,
// during a post; the change counts from the next post. Targets are compared by address and are not
// kept alive, so an owner must remove itself before it is destroyed.
NotificationCenter& NotificationCenter::Default() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::Register(std::string_view name, const void* target,
                                  NotificationDelegate action) {
  if (name.empty()) throw ArgumentNullException("name");
  if (target == nullptr) throw ArgumentNullException("target");
  auto it = _dic.find(name);
  if (it == _dic.end()) it = _dic.emplace(std::string(name), std::make_shared<Targets>()).first;
  auto next = std::make_shared<Targets>(*it->second);
  const auto same = std::find_if(next->begin(), next->end(),
                                 [target](const auto& entry) { return entry.first == target; });
  // Replacing the delegate inside its entry keeps the target's place in the delivery order; a new
  // target goes last.
  if (same != next->end()) {
    same->second = std::move(action);
  } else {
    next->emplace_back(target, std::move(action));
  }
  it->second = std::move(next);
}

void NotificationCenter::RemoveRegister(std::string_view name, const void* target) {
  if (name.empty()) throw ArgumentNullException("name");
  if (target == nullptr) throw ArgumentNullException("target");
  const auto it = _dic.find(name);
  if (it == _dic.end()) {
    platform::Log::Debug("移除操作：没有这个通知");
    return;
  }
  const Targets& current = *it->second;
  const auto same = std::find_if(current.begin(), current.end(),
                                 [target](const auto& entry) { return entry.first == target; });
  // A known name without this target is left as it is, with no log.
  if (same == current.end()) return;
  auto next = std::make_shared<Targets>();
  next->reserve(current.size() - 1);
  for (auto entry = current.begin(); entry != current.end(); ++entry) {
    if (entry != same) next->push_back(*entry);
  }
  // The swap comes last because it may free the list that current refers to. A name whose list
  // becomes empty stays in the map, so posting it later is silent rather than logged.
  it->second = std::move(next);
}

void NotificationCenter::Post(std::string_view name, const std::any& obj) {
  if (name.empty()) throw ArgumentNullException("name");
  const auto it = _dic.find(name);
  if (it == _dic.end()) {
    platform::Log::Debug("抛通知操作：没有这个通知");
    return;
  }
  // This shared copy keeps the list alive if a delegate replaces or clears the map entry. A target
  // removed during the post is therefore still called if its turn was yet to come.
  const std::shared_ptr<const Targets> running = it->second;
  const NotificationMessage message{name, obj};
  for (const auto& [target, action] : *running) {
    // A target registered without a callable is skipped rather than failing the post.
    if (action) action(message);
  }
}

void NotificationCenter::Clear() { _dic.clear(); }

}  // namespace Notification
