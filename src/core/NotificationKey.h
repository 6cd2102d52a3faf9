// Names of the messages that reach the game through the notification center.
#pragma once

#include <string_view>

struct NotificationKey {
  static constexpr std::string_view ChangeLanguage = "ChangeLanguage";
  // A rewarded ad finished; the payload (bool) tells whether it was watched to the end.
  static constexpr std::string_view ViewAd = "ViewAd";
  static constexpr std::string_view UserDataReload = "UserDataReload";
  // The device information arrived.
  static constexpr std::string_view LoadingGame = "LoadingGame";
  // A full-screen ad closed (bool payload).
  static constexpr std::string_view ViewFullScreenAd = "ViewFullScreenAd";
  // The login profile was reloaded.
  static constexpr std::string_view WXInfoRelod = "WXInfoRelod";
};
