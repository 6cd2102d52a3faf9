// Storage for secrets (login tokens), kept out of the settings store and out of the log.
// The disk backend keeps one file per secret that only its owner may read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Raised when a secret cannot be written or removed. The message names the secret and
// the file, never the value.
class SecretStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Secret names are chosen by the code: letters, digits, '_', '-' and '.', not starting
// with '.', at most 64 characters; any other name is a programming error
// (std::invalid_argument).
class SecretStore {
 public:
  virtual ~SecretStore() = default;

  virtual std::optional<std::string> Get(std::string_view name) const = 0;
  virtual void Set(std::string_view name, std::string_view value) = 0;
  virtual void Erase(std::string_view name) = 0;

  // The store the game uses; an in-memory store until one is installed.
  static SecretStore& Current();
  // Replaces the current store; a null store installs a fresh in-memory one.
  static void Install(std::unique_ptr<SecretStore> store);
};

class MemorySecretStore final : public SecretStore {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
  void Set(std::string_view name, std::string_view value) override;
  void Erase(std::string_view name) override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Files under `folder` (created with mode 0700), each of mode 0600, replaced atomically.
// A file that another user owns, or that is not a plain file, is not read.
class FileSecretStore final : public SecretStore {
 public:
  explicit FileSecretStore(std::filesystem::path folder);

  std::optional<std::string> Get(std::string_view name) const override;
  void Set(std::string_view name, std::string_view value) override;
  void Erase(std::string_view name) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
