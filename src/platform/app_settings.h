// Application settings: the defaults of data/settings.json overridden by the user's file
// (given with --settings, or found in the user's config folder). Key material, account ids
// and server addresses live here, never in the code.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json_fwd.h"

namespace platform {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AppSettings {
 public:
  // The JSON type a setting's value must have.
  enum class Kind { Text, Integer, Number, Boolean };
  // A setting the program reads: the defaults must hold it, with a value of that kind.
  struct Required {
    std::string_view key;
    Kind kind;
  };

  AppSettings() = default;
  explicit AppSettings(Json root);

  // Reads the defaults, then the user file when there is one. Values of the user file
  // replace the defaults key by key and must keep each default's JSON type. Throws
  // SettingsError naming the file and key on a missing or malformed file, and on a
  // `required` setting that the defaults lack or hold with another kind of value.
  static AppSettings Load(const std::filesystem::path& defaultsFile,
                          const std::optional<std::filesystem::path>& userFile,
                          std::span<const Required> required = {});

  // The user file to read: `explicitFile` when given (it must exist), else
  // $XDG_CONFIG_HOME/zorvik/settings.json (or ~/.config/...) when that file exists.
  static std::optional<std::filesystem::path> FindUserFile(
      const std::optional<std::filesystem::path>& explicitFile);

  // Keys are dotted paths into the JSON objects ("server.address"). A missing key or one
  // of another type gives the fallback.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  long long GetInt(std::string_view key, long long fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  bool Has(std::string_view key) const;

  // The whole settings tree (an empty object for empty settings).
  const Json& Root() const;

  // The settings of the running program; empty until installed.
  static const AppSettings& Current();
  static void Install(AppSettings settings);

 private:
  const Json* Find(std::string_view key) const;
  static const Json* Find(const Json& root, std::string_view key);
  // Shared by copies: settings never change once loaded. Empty settings have no root.
  std::shared_ptr<const Json> root_;
};

}  // namespace platform
