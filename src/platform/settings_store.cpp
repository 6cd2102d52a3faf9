// The process-wide store slot, and writing one key from text.
#include "platform/settings_store.h"

#include <charconv>
#include <cmath>
#include <system_error>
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

std::string SetSettingFromText(SettingsStore& store, std::string_view key, std::string_view kind,
                               std::string_view value) {
  const char* end = value.data() + value.size();
  if (kind == "string") {
    store.SetString(key, value);
  } else if (kind == "int") {
    int number = 0;
    const auto result = std::from_chars(value.data(), end, number);
    if (value.empty() || result.ec != std::errc() || result.ptr != end) {
      return "not an int: '" + std::string(value) + "'";
    }
    store.SetInt(key, number);
  } else if (kind == "float") {
    float number = 0;
    const auto result = std::from_chars(value.data(), end, number);
    if (value.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) {
      return "not a float: '" + std::string(value) + "'";
    }
    store.SetFloat(key, number);
  } else {
    return "unknown kind '" + std::string(kind) + "' (int, float or string)";
  }
  return {};
}

}  // namespace platform
