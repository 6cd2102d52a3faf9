// The process-wide store slot.
#include "platform/settings_store.h"

#include <utility>

#include "platform/memory_settings_store.h"

namespace platform {
namespace {

std::unique_ptr<SettingsStore>& Slot() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  return store;
}

}  // namespace

SettingsStore& SettingsStore::Current() { return *Slot(); }

void SettingsStore::Install(std::unique_ptr<SettingsStore> store) {
  Slot() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

}  // namespace platform
