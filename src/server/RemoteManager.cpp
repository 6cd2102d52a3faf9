// The update check over the remote settings.
#include "server/RemoteManager.h"

#include <charconv>
#include <string>
#include <string_view>

#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "platform/remote_settings.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"
#include "ui/Version.h"

namespace {

// Takes the notification time from the remote settings and offers a newer game version. The work
// starts when the settings have completed, either through the listener or at once if that happened
// earlier. The notification time is taken again at each completion, while the update check is
// started a single time and waits until the game is ready.
constexpr int kDefaultNotificationTime = 36000;

std::optional<long long> ParseLong(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12a" stops before its end and, like an empty text, gives
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void RemoteManager::OnSingletonAwake() {
  listener_ =
      platform::RemoteSettings::completed().AddListener([this] { OnRemoteSettingsCompleted(); });
  // The read of the start may have completed before this scene was built.
  if (platform::RemoteSettings::IsCompleted()) OnRemoteSettingsCompleted();
}

void RemoteManager::OnSingletonDestroy() {
  // The listener captures `this`, so it has to be removed before the manager goes away.
  if (listener_) platform::RemoteSettings::completed().RemoveListener(*listener_);
}

void RemoteManager::OnRemoteSettingsCompleted() {
  Contains::time_to_push =
      platform::RemoteSettings::GetInt("notification_time", kDefaultNotificationTime);
  if (is_check_update) return;
  // Set before the routine starts, so a further completion can't start a second check.
  is_check_update = true;
  StartCoroutine(WaitForGameReady());
}

platform::Routine RemoteManager::WaitForGameReady() {
  co_await platform::WaitUntil{[] { return ApplicationManager::IsGameReady; }};
  CheckUpdate();
}

void RemoteManager::CheckUpdate() {
  const long long u = platform::RemoteSettings::GetInt64("update_version", 0);
  // An empty or unreadable saved version counts as 0 and so doesn't hold back the offer of a
  // positive version.
  const long long last = ParseLong(Contains::LastVersionUpdate()).value_or(0);
  const bool canSkip = platform::RemoteSettings::GetBool("update_skip", false);
  const std::optional<long long> b = ParseLong(Version::bundleVersion);
  MessageManager* messages = MessageManager::Instance;
  // With build 12 and remote version 15 the message appears; once 15 is saved as the last version,
  // it stays away until the remote version reaches 16. A build version that is not a number ends
  // the check.
  if (!b || *b >= u || last >= u || !messages) return;
  messages->ShowForceMessage(
      ApplicationLanguage::Text_description_update_android, canSkip,
      [] { ApplicationManager::OpenUrlStore(); },
      [u] { Contains::LastVersionUpdate(std::to_string(u)); });
}
