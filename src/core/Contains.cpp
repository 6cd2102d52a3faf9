// Contains: start values and the switch keys of the settings store.
#include "core/Contains.h"

#include "platform/settings_store.h"

// Keeps two kinds of state: plain static fields that last as long as the process, and settings
// that go straight to the settings store on each call. The on/off settings pass through Switch and
// SetSwitch, which store them as 1 or 0.
int Contains::StartIndexPoint = 0;
int Contains::ExpNeedReach = 0;
int Contains::NumberTimeOpenShop = 0;
float Contains::LastTimeShowFSAShop = 0;
int Contains::time_to_push = 36000;
float Contains::MultiRewardFromCoins = 0;
float Contains::MultiRewardFromLuckyWheel = 0;
float Contains::SpeedUpTimes = 0;
float Contains::MultiDamage = 0;
float Contains::EquipmentPercentIncreaseDamage = 0;
float Contains::EquipmentPercentIncreaseCritRate = 0;
float Contains::EquipmentPercentIncreaseCritAmount = 0;

namespace {

// The version text of the build, the value before any announcement was skipped.
constexpr std::string_view kDefaultVersionUpdate = "1.0";

bool Switch(std::string_view key, int fallback) {
  // Only exactly 1 counts as on. The fallback applies while the key has no stored value, so it
  // decides the setting for a new player.
  return platform::SettingsStore::Current().GetInt(key, fallback) == 1;
}

void SetSwitch(std::string_view key, bool on) {
  platform::SettingsStore::Current().SetInt(key, on ? 1 : 0);
}

}  // namespace

// Getter and setter must use the same key text, or a change would be stored where it is not read
// back.
bool Contains::IsSoundOn() { return Switch("IsSoundOn", 1); }
void Contains::IsSoundOn(bool on) { SetSwitch("IsSoundOn", on); }
bool Contains::IsMusicOn() { return Switch("IsMusicOn", 1); }
void Contains::IsMusicOn(bool on) { SetSwitch("IsMusicOn", on); }
bool Contains::IsVibrationOn() { return Switch("IsVibrationOn", 1); }
void Contains::IsVibrationOn(bool on) { SetSwitch("IsVibrationOn", on); }
// Off until the player chooses it, unlike the other switches, which start on.
bool Contains::IsBatteryOn() { return Switch("IsBatteryOn", 0); }
void Contains::IsBatteryOn(bool on) { SetSwitch("IsBatteryOn", on); }
bool Contains::IsNotificationOn() { return Switch("IsNotificationOn", 1); }
void Contains::IsNotificationOn(bool on) { SetSwitch("IsNotificationOn", on); }

std::string Contains::LastVersionUpdate() {
  return platform::SettingsStore::Current().GetString("VersionUpdate", kDefaultVersionUpdate);
}

void Contains::LastVersionUpdate(std::string_view version) {
  platform::SettingsStore::Current().SetString("VersionUpdate", version);
}

// Restores the runtime fields only; the player's switches and the skipped version stay in the
// store. A new field needs its start value both here and in its definition above.
void Contains::Reset() {
  StartIndexPoint = 0;
  ExpNeedReach = 0;
  NumberTimeOpenShop = 0;
  LastTimeShowFSAShop = 0;
  // 36000 seconds are ten hours.
  time_to_push = 36000;
  MultiRewardFromCoins = 0;
  MultiRewardFromLuckyWheel = 0;
  SpeedUpTimes = 0;
  MultiDamage = 0;
  EquipmentPercentIncreaseDamage = 0;
  EquipmentPercentIncreaseCritRate = 0;
  EquipmentPercentIncreaseCritAmount = 0;
}
