// The persistent key-value store of ints, floats and strings the game saves into.
// Every set is durable when it returns. One store is installed for the whole process.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Raised when the store cannot read or write its medium; the value in memory is then
// not known to be saved.
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key holds one value of one kind. A getter asked for another kind than the key holds
// answers its fallback, as it does for a missing key.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // The store the game reads and writes; an in-memory store until one is installed.
  static SettingsStore& Current();
  // Replaces the current store; a null store installs a fresh in-memory one.
  static void Install(std::unique_ptr<SettingsStore> store);
};

// Writes one key given as words, as a test fixture or a script would: `kind` is "int",
// "float" or "string". Returns an empty text, or one line saying why nothing was written.
std::string SetSettingFromText(SettingsStore& store, std::string_view key, std::string_view kind,
                               std::string_view value);

}  // namespace platform
