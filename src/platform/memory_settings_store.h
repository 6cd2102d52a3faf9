// The in-memory twin of the settings store, for tests and the headless host: the same
// answers as the disk store, nothing reaches a disk, and no write is ever refused.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
 protected:
  std::optional<Value> Read(std::string_view key) const override;
  std::string Commit(const Changes& changes, bool waitForMedium) override;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
