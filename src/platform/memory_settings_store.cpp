// Settings held in a sorted map.
#include "platform/memory_settings_store.h"

namespace platform {

std::optional<SettingsStore::Value> MemorySettingsStore::Read(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string MemorySettingsStore::Commit(const Changes& changes, bool) {
  if (changes.clearAll) values_.clear();
  for (const auto& [key, value] : changes.keys) {
    if (value) {
      values_.insert_or_assign(key, *value);
    } else if (const auto it = values_.find(key); it != values_.end()) {
      values_.erase(it);
    }
  }
  return {};
}

}  // namespace platform
