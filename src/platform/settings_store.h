// The persistent key-value store of ints, floats and strings the game saves into.
// Every set is durable when it returns. One store is installed for the whole process.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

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
  static void Install(std::unique_ptr<SettingsStore> store);
};

}  // namespace platform
