// Settings held in a sorted map.
#include "platform/memory_settings_store.h"

namespace platform {

// Answers reads from a sorted map and applies each batch of changes to it directly.
std::optional<SettingsStore::Value> MemorySettingsStore::Read(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string MemorySettingsStore::Commit(const Changes& changes, bool) {
  // Clearing comes first, so values set in the same batch survive it.
  if (changes.clearAll) values_.clear();
  for (const Change& change : changes.List()) {
    const auto it = values_.find(change.key);
    // No value means removal; an absent key is left alone.
    if (!change.value) {
      if (it != values_.end()) values_.erase(it);
    } else if (it != values_.end()) {
      it->second = *change.value;
    } else {
      values_.emplace(change.key, *change.value);
    }
  }
  return {};
}

}  // namespace platform
