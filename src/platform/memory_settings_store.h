// The in-memory twin of the settings store, for tests and the headless host: the same
// answers as the disk store, nothing reaches a disk.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/settings_store.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
