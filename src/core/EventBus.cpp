// Copy-on-write handler lists.
#include "core/EventBus.h"

#include <algorithm>
#include <utility>

// Registering and removing build a new list and swap it in, while posting runs the list it found
// at the start. A handler added during a post thus first runs at the next one, and one removed
// during a post still runs in it.
void EventBus::RegisterEvent(std::string_view key, EventCallback callback) {
  auto it = handlers_.find(key);
  if (it == handlers_.end()) it = handlers_.emplace(std::string(key), nullptr).first;
  auto next = it->second ? std::make_shared<std::vector<EventCallback>>(*it->second)
                         : std::make_shared<std::vector<EventCallback>>();
  next->push_back(std::move(callback));
  it->second = std::move(next);
}

void EventBus::RemoveEvent(std::string_view key, const EventCallback& callback) {
  const auto it = handlers_.find(key);
  if (it == handlers_.end() || !it->second) return;
  const std::vector<EventCallback>& current = *it->second;
  const auto last = std::find(current.rbegin(), current.rend(), callback);
  if (last == current.rend()) return;
  auto next = std::make_shared<std::vector<EventCallback>>();
  next->reserve(current.size() - 1);
  // A reverse iterator's base lies one past its element, hence the step back. Removing A from A,
  // B, A leaves A, B.
  const auto skip = std::prev(last.base());
  for (auto entry = current.begin(); entry != current.end(); ++entry) {
    if (entry != skip) next->push_back(*entry);
  }
  it->second = std::move(next);
}

void EventBus::PostEvent(std::string_view key, const std::any& param) {
  const auto it = handlers_.find(key);
  if (it == handlers_.end()) return;
  if (!it->second || it->second->empty()) {
    handlers_.erase(it);
    return;
  }
  // This copy keeps the list alive even if a handler replaces it, clears the bus or causes the key
  // to be erased.
  const Handlers running = it->second;
  for (const EventCallback& callback : *running) callback(param);
}

void EventBus::Clear() { handlers_.clear(); }

bool EventBus::HasKey(std::string_view key) const { return handlers_.contains(key); }
