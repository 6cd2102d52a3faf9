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

// Batches nest by depth: changes made at depth 1 or 2 stay pending, and only the return to 0
// commits them together. The store must outlive its batches.
SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }

SettingsStore::Batch::~Batch() {
  if (--store_.batchDepth_ == 0) store_.CommitPending();
}

const SettingsStore::Change* SettingsStore::Pending(std::string_view key) const {
  for (const Change& change : pending_.List()) {
    if (change.key == key) return &change;
  }
  return nullptr;
}

// Answers from the newest layer down: the pending change of the key, then a pending clear, then
// the stored value. After DeleteAll and SetInt("a", 3), "a" gives 3 and other keys give the
// fallback without a Read. A value of another type also gives the fallback; nothing is converted.
template <class T>
T SettingsStore::Get(std::string_view key, T fallback) const {
  if (const Change* change = Pending(key)) {
    // A change without a value is a pending deletion, which must hide whatever is still stored.
    const T* value = change->value ? std::get_if<T>(&*change->value) : nullptr;
    return value ? *value : fallback;
  }
  if (pending_.clearAll) return fallback;
  std::optional<Value> stored = Read(key);
  T* value = stored ? std::get_if<T>(&*stored) : nullptr;
  return value ? std::move(*value) : fallback;
}

bool SettingsStore::HasKey(std::string_view key) const {
  // Asks for a value of any type, so a key holding a float exists here while GetInt returns its
  // fallback.
  if (const Change* change = Pending(key)) return change->value.has_value();
  return !pending_.clearAll && Read(key).has_value();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  return Get(key, fallback);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  return Get(key, std::string(fallback));
}

// Finds the key's pending slot or takes a new one, so two writes before a commit leave one change
// with the last value. Slots past count_ are spares that keep their memory: with 3 slots and a
// count of 2, a new key reuses the third, and the next new key appends a fourth. A reused slot
// still holds its old value, so the caller must set or reset it.
SettingsStore::Change& SettingsStore::ChangeOf(std::string_view key) {
  for (std::size_t i = 0; i < pending_.count_; ++i) {
    if (pending_.slots_[i].key == key) return pending_.slots_[i];
  }
  if (pending_.count_ == pending_.slots_.size()) pending_.slots_.emplace_back();
  Change& change = pending_.slots_[pending_.count_++];
  change.key.assign(key);
  return change;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  ChangeOf(key).value = value;
  Changed();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  ChangeOf(key).value = value;
  Changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  std::optional<Value>& slot = ChangeOf(key).value;
  // Into the text the slot already holds, which keeps its memory.
  if (std::string* text = slot ? std::get_if<std::string>(&*slot) : nullptr) {
    text->assign(value);
  } else {
    slot.emplace(std::in_place_type<std::string>, value);
  }
  Changed();
}

void SettingsStore::DeleteKey(std::string_view key) {
  // The slot stays in the list without a value, so the commit learns of the deletion.
  ChangeOf(key).value.reset();
  Changed();
}

void SettingsStore::DeleteAll() {
  // Earlier pending changes are dropped because the clear covers them; changes made afterwards are
  // added on top of it.
  pending_.count_ = 0;
  pending_.clearAll = true;
  Changed();
}

void SettingsStore::Changed() {
  if (batchDepth_ == 0) CommitPending();
}

bool SettingsStore::Flush() {
  // Inside a batch nothing is written here, so a flush cannot split the batch.
  if (batchDepth_ == 0) CommitPending();
  return !HasUnsavedChanges();
}

void SettingsStore::CommitPending(bool patient) {
  if (!pending_.clearAll && pending_.count_ == 0) return;
  // Taken before Commit, whose outcome changes the answer. It limits a run of failed saves to one
  // log line and lets the save that ends the run report it.
  const bool retrying = HasUnsavedChanges();
  // Only the last try before closing waits for a busy medium: during play a wait would freeze
  // the frame, and the changes held meanwhile go with the next write or beat.
  std::string failure = Commit(pending_, patient);
  if (failure.empty()) {
    pending_.clearAll = false;
    // Only the count is reset, leaving the slots and their text for reuse by ChangeOf.
    pending_.count_ = 0;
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
  // An open batch is left alone, since its changes are not complete yet.
  if (!HasUnsavedChanges() || batchDepth_ != 0) return;
  CommitPending(true);
  if (HasUnsavedChanges()) {
    Log::Error("settings: closing with " + std::to_string(pending_.count_) + " changes unsaved (" +
               failure_ + ")");
  }
}

SettingsStore& SettingsStore::Current() { return *Slot(); }

void SettingsStore::Install(std::unique_ptr<SettingsStore> store) {
  Slot() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

// Returns an empty string on success, otherwise a message, and then the store is unchanged. The
// kind must match exactly, in lower case.
std::string SetSettingFromText(SettingsStore& store, std::string_view key, std::string_view kind,
                               std::string_view value) {
  const char* end = value.data() + value.size();
  if (kind == "string") {
    store.SetString(key, value);
  } else if (kind == "int") {
    int number = 0;
    const auto result = std::from_chars(value.data(), end, number);
    // The whole text must be the number: "12abc" stops before the end, "3000000000" is out of
    // range for a 32-bit int, and from_chars accepts neither a leading '+' nor spaces.
    if (value.empty() || result.ec != std::errc() || result.ptr != end) {
      return "not an int: '" + std::string(value) + "'";
    }
    store.SetInt(key, number);
  } else if (kind == "float") {
    float number = 0;
    const auto result = std::from_chars(value.data(), end, number);
    // from_chars also reads "inf" and "nan", so the finite test is what keeps them out of the
    // store.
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
