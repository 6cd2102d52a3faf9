// The keyed handler lists behind the action and mission buses: handlers run synchronously in
// the order they were added. A post runs the list as it stood when the post began, so
// handlers may add or remove handlers of the same key while it runs.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventCallback.h"

class EventBus {
 public:
  // Appends the handler to the key's list, creating the key when missing.
  void RegisterEvent(std::string_view key, EventCallback callback);
  // Takes the last registration of that handler out of the key's list; the key stays, even
  // when its list is left empty.
  void RemoveEvent(std::string_view key, const EventCallback& callback);
  // Runs the key's handlers with param. A key whose list is empty is dropped; an unknown key
  // does nothing.
  void PostEvent(std::string_view key, const std::any& param);
  void Clear();

  bool HasKey(std::string_view key) const;

 private:
  // Lists are never changed in place: a post holds on to the list it started with.
  using Handlers = std::shared_ptr<const std::vector<EventCallback>>;
  std::map<std::string, Handlers, std::less<>> handlers_;
};
