// A list of callbacks invoked in the order they were added; safe to change while invoking
// (listeners added during an invoke wait for the next one, removed ones are skipped).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Id AddListener(Listener listener) {
    const Id id = ++lastId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }

  void RemoveListener(Id id) {
    for (auto& entry : listeners_) {
      if (entry.id == id) entry.listener = nullptr;
    }
    Compact();
  }

  void RemoveAllListeners() {
    for (auto& entry : listeners_) entry.listener = nullptr;
    Compact();
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copy: the listener may remove itself while running.
      if (auto listener = listeners_[i].listener) listener(args...);
    }
    --invoking_;
    Compact();
  }

  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const Entry& e) { return e.listener != nullptr; }));
  }

 private:
  struct Entry {
    Id id;
    Listener listener;
  };

  void Compact() {
    if (invoking_ == 0) {
      std::erase_if(listeners_, [](const Entry& e) { return e.listener == nullptr; });
    }
  }

  std::vector<Entry> listeners_;
  Id lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace platform
