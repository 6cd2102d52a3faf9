// Loading and merging of the settings files.
#include "platform/app_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/json.h"
#include "platform/log.h"

namespace platform {
namespace {

// Turns JSON files into one immutable settings tree and answers typed lookups by dotted key. Load
// reads the defaults, checks the required settings, merges the user's file over them and wraps the
// result. Install then makes it the program's current settings; until then lookups on the current
// object return their fallbacks. File problems throw SettingsError, while lookups never report a
// wrong type.
AppSettings g_current;

Json ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SettingsError("settings file " + file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // Parsing runs with exceptions off, so bad syntax comes back as a discarded value and can be
  // reported with the file's name.
  Json parsed = Json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) {
    throw SettingsError("settings file " + file.string() + ": not valid JSON");
  }
  if (!parsed.is_object()) {
    throw SettingsError("settings file " + file.string() + ": the top level must be an object");
  }
  return parsed;
}

bool SameKind(const Json& a, const Json& b) {
  // Numbers are compared before type() because the library stores 5 and -5 as different types,
  // unsigned and signed.
  if (a.is_number() && b.is_number()) {
    // An integer default takes integers only; a float default takes any number.
    return !a.is_number_integer() || b.is_number_integer();
  }
  return a.type() == b.type();
}

void Merge(Json& into, const Json& from, const std::string& prefix,
           const std::filesystem::path& file) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    auto existing = into.find(it.key());
    // With no default there is no type to compare, so the value goes in unchecked and is only
    // logged.
    if (existing == into.end()) {
      Log::Error("settings file " + file.string() + ": unknown setting " + key + " kept as given");
      into[it.key()] = it.value();
      continue;
    }
    // Objects merge key by key, so siblings survive: {"a":{"b":1,"c":2}} with {"a":{"b":3}} gives
    // b = 3 and c = 2. Arrays are replaced whole.
    if (existing->is_object() && it->is_object()) {
      Merge(*existing, *it, key, file);
      continue;
    }
    if (!SameKind(*existing, *it)) {
      // Earlier keys may already be merged by now; Load works on a local tree, which the exception
      // discards.
      throw SettingsError("settings file " + file.string() + ": " + key + " has the wrong type");
    }
    *existing = *it;
  }
}

bool IsKind(const Json& value, AppSettings::Kind kind) {
  switch (kind) {
    case AppSettings::Kind::Text:
      return value.is_string();
    case AppSettings::Kind::Integer:
      return value.is_number_integer();
    case AppSettings::Kind::Number:
      // Accepts integers too, unlike the Integer kind, which refuses 2.0.
      return value.is_number();
    case AppSettings::Kind::Boolean:
      return value.is_boolean();
  }
  return false;
}

const char* KindName(AppSettings::Kind kind) {
  switch (kind) {
    case AppSettings::Kind::Text:
      return "a text";
    case AppSettings::Kind::Integer:
      return "an integer";
    case AppSettings::Kind::Number:
      return "a number";
    case AppSettings::Kind::Boolean:
      return "true or false";
  }
  return "?";
}

}  // namespace

AppSettings::AppSettings(Json root) : root_(std::make_shared<const Json>(std::move(root))) {}

AppSettings AppSettings::Load(const std::filesystem::path& defaultsFile,
                              const std::optional<std::filesystem::path>& userFile,
                              std::span<const Required> required) {
  Json root = ReadFile(defaultsFile);
  // The user file must keep the defaults' types, so checking the defaults checks both.
  for (const Required& setting : required) {
    const Json* value = Find(root, setting.key);
    if (value == nullptr || !IsKind(*value, setting.kind)) {
      throw SettingsError("settings file " + defaultsFile.string() + ": " +
                          std::string(setting.key) +
                          (value ? " has the wrong type" : " is missing") + " (expected " +
                          KindName(setting.kind) + ")");
    }
  }
  // Runs after the required check, so an error there can only concern the defaults file.
  if (userFile) Merge(root, ReadFile(*userFile), "", *userFile);
  return AppSettings(std::move(root));
}

std::optional<std::filesystem::path> AppSettings::FindUserFile(
    const std::optional<std::filesystem::path>& explicitFile) {
  if (explicitFile) {
    std::error_code ec;
    // A file named explicitly must exist; there is no falling back to the config folder. The
    // error_code overload makes a failed lookup count as not found instead of throwing.
    if (!std::filesystem::is_regular_file(*explicitFile, ec)) {
      throw SettingsError("settings file " + explicitFile->string() + ": not found");
    }
    return explicitFile;
  }
  std::filesystem::path base;
  // A relative or empty XDG_CONFIG_HOME is ignored and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  std::filesystem::path candidate = base / "zorvik" / "settings.json";
  std::error_code ec;
  if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return std::nullopt;
}

const Json* AppSettings::Find(std::string_view key) const {
  return root_ ? Find(*root_, key) : nullptr;
}

const Json* AppSettings::Find(const Json& root, std::string_view key) {
  // Descends one object per dotted part: "server.address" finds "server", then "address" inside
  // it. The returned pointer refers into the tree and is valid only while that tree lives.
  const Json* node = &root;
  while (true) {
    const std::size_t dot = key.find('.');
    const std::string part(key.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    // Must come before remove_prefix: without a dot, dot + 1 would wrap to 0 and the same part
    // would be searched again.
    if (dot == std::string_view::npos) return node;
    key.remove_prefix(dot + 1);
  }
}

std::string AppSettings::GetString(std::string_view key, std::string_view fallback) const {
  const Json* v = Find(key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

long long AppSettings::GetInt(std::string_view key, long long fallback) const {
  const Json* v = Find(key);
  return v != nullptr && v->is_number_integer() ? v->get<long long>() : fallback;
}

double AppSettings::GetDouble(std::string_view key, double fallback) const {
  const Json* v = Find(key);
  return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

bool AppSettings::GetBool(std::string_view key, bool fallback) const {
  const Json* v = Find(key);
  return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

// True for a value of whatever type, null included, so a typed getter may still return its
// fallback.
bool AppSettings::Has(std::string_view key) const { return Find(key) != nullptr; }

const Json& AppSettings::Root() const {
  static const Json empty = Json::object();
  return root_ ? *root_ : empty;
}

const AppSettings& AppSettings::Current() { return g_current; }

// Replaces the tree behind Current(); references taken from its Root() earlier stay valid only if
// another copy shares the old tree.
void AppSettings::Install(AppSettings settings) { g_current = std::move(settings); }

}  // namespace platform
