// The persistent key-value store of ints, floats and strings the game saves into. A set
// outside a batch is durable when it returns; the sets of a batch reach the medium together
// when the batch ends. One store is installed for the whole process.
//
// Implemented: has-key, typed get with fallback, set, delete, delete-all; batches (nested
// batches join the outermost one); writes the medium refuses are held in memory, answered
// by the getters and tried again with the next write or Flush. Not implemented: listing keys.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Raised when the store cannot read its medium.
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key holds one value of one kind. A getter asked for another kind than the key holds
// answers its fallback, as it does for a missing key.
class SettingsStore {
 public:
  // While one lives, the sets and deletes of its store wait in memory; when the outermost
  // batch of the store ends they reach the medium in one transaction, so that a process
  // killed meanwhile leaves the medium as before all of them or after all of them.
  class Batch {
   public:
    explicit Batch(SettingsStore& store = Current());
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  SettingsStore() = default;
  virtual ~SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True while changes the medium refused are held in memory. Nothing is lost meanwhile:
  // the getters answer them and every later write (or Flush) tries them again.
  bool HasUnsavedChanges() const { return !failure_.empty(); }
  // Why the medium last refused the held changes; empty when nothing is held.
  const std::string& UnsavedReason() const { return failure_; }
  // Tries the held changes once more; true when nothing is left unsaved.
  bool Flush();
  // True when the medium can be read but never written (a write-protected save): every
  // change stays held in memory for the whole run.
  virtual bool IsReadOnly() const { return false; }

  // The store the game reads and writes; an in-memory store until one is installed.
  static SettingsStore& Current();
  // Replaces the current store; a null store installs a fresh in-memory one.
  static void Install(std::unique_ptr<SettingsStore> store);

 protected:
  using Value = std::variant<int, float, std::string>;
  // One change waiting for the medium: the key set to a value, or deleted (no value).
  struct Change {
    std::string key;
    std::optional<Value> value;
  };
  // Changes that have not reached the medium: first, when `clearAll` is set, every key is
  // deleted; then each listed change, at most one per key.
  class Changes {
   public:
    bool clearAll = false;
    std::span<const Change> List() const { return {slots_.data(), count_}; }

   private:
    friend class SettingsStore;
    // Slots past `count_` keep their memory, so that saving the same keys again, as the
    // game does on every beat, allocates nothing.
    std::vector<Change> slots_;
    std::size_t count_ = 0;
  };

  // The value the medium holds for `key`, or none.
  virtual std::optional<Value> Read(std::string_view key) const = 0;
  // Writes every change in one transaction: all of them or none. Returns why nothing was
  // written, or an empty text. Without `waitForMedium` (every commit during play; only the
  // last try before closing waits) a backend gives up at once on a busy medium instead of
  // waiting for it, and the changes stay held for the next try.
  virtual std::string Commit(const Changes& changes, bool waitForMedium) = 0;

  // Backends call this first thing in their destructor: a last try for held changes, which
  // waits for a busy medium.
  void FlushBeforeClose();
  // The changes the medium has not taken yet.
  const Changes& Held() const { return pending_; }

 private:
  // The pending change of `key`, or null.
  const Change* Pending(std::string_view key) const;
  template <class T>
  T Get(std::string_view key, T fallback) const;
  // The pending change of `key`, a fresh one when there is none.
  Change& ChangeOf(std::string_view key);
  // Commits at once outside a batch.
  void Changed();
  // `patient` waits for a busy medium even while changes are held.
  void CommitPending(bool patient = false);

  Changes pending_;
  int batchDepth_ = 0;
  std::string failure_;
};

// Writes one key given as words, as a test fixture or a script would: `kind` is "int",
// "float" or "string". Returns an empty text, or one line saying why nothing was written.
std::string SetSettingFromText(SettingsStore& store, std::string_view key, std::string_view kind,
                               std::string_view value);

}  // namespace platform
