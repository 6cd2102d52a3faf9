// The store's pending changes, batches and held writes; the process-wide store slot; writing
// one key from text.
#include "platform/settings_store.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/memory_settings_store.h"

namespace platform {
namespace {

std::unique_ptr<SettingsStore>& Slot() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  return store;
}

}  // namespace

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }

SettingsStore::Batch::~Batch() {
  if (--store_.batchDepth_ == 0) store_.CommitPending();
}

std::optional<SettingsStore::Value> SettingsStore::Find(std::string_view key) const {
  if (const auto it = pending_.keys.find(key); it != pending_.keys.end()) return it->second;
  if (pending_.clearAll) return std::nullopt;
  return Read(key);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key).has_value(); }

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const std::optional<Value> value = Find(key);
  const int* number = value ? std::get_if<int>(&*value) : nullptr;
  return number ? *number : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const std::optional<Value> value = Find(key);
  const float* number = value ? std::get_if<float>(&*value) : nullptr;
  return number ? *number : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<Value> value = Find(key);
  std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::move(*text) : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) { Change(key, Value(value)); }

void SettingsStore::SetFloat(std::string_view key, float value) { Change(key, Value(value)); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Change(key, Value(std::string(value)));
}

void SettingsStore::DeleteKey(std::string_view key) { Change(key, std::nullopt); }

void SettingsStore::DeleteAll() {
  pending_.keys.clear();
  pending_.clearAll = true;
  if (batchDepth_ == 0) CommitPending();
}

void SettingsStore::Change(std::string_view key, std::optional<Value> value) {
  if (const auto it = pending_.keys.find(key); it != pending_.keys.end()) {
    it->second = std::move(value);
  } else {
    pending_.keys.emplace(std::string(key), std::move(value));
  }
  if (batchDepth_ == 0) CommitPending();
}

bool SettingsStore::Flush() {
  if (batchDepth_ == 0) CommitPending();
  return !HasUnsavedChanges();
}

void SettingsStore::CommitPending() {
  if (!pending_.clearAll && pending_.keys.empty()) return;
  const bool retrying = HasUnsavedChanges();
  std::string failure = Commit(pending_, retrying);
  if (failure.empty()) {
    pending_ = {};
    if (retrying) Log::Error("settings: the held changes are saved now");
    failure_.clear();
    return;
  }
  // The changes stay pending: the getters answer them and the next commit takes them along.
  if (!retrying) {
    Log::Error("settings: cannot save (" + failure + "); keeping the changes and trying again");
  }
  failure_ = std::move(failure);
}

void SettingsStore::FlushBeforeClose() {
  if (!HasUnsavedChanges()) return;
  if (!Flush()) {
    Log::Error("settings: closing with " + std::to_string(pending_.keys.size()) +
               " changes unsaved (" + failure_ + ")");
  }
}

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
