// The scene object the phone's native layer talks to: it is addressed by its fixed name and
// each message is one method name with one text. Ad answers become the notifications
// "ViewAd" and "ViewFullScreenAd" (a bool payload); device information becomes
// "LoadingGame" (the text); the WeChat authorization code goes to the WeChat login.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/node.h"

class IOSCallBack : public platform::Behaviour {
 public:
  // The object name and the method names of the ad answers, as the native layer sends them.
  static constexpr std::string_view kObjectName = "IOSCallBack";
  static constexpr std::string_view kShowRwardVideoCallback = "ShowRwardVideoCallback";
  static constexpr std::string_view kShowVideoCallback = "ShowVideoCallback";

  // Takes the WeChat authorization code; set by the WeChat login while it runs, and
  // forgotten when this object goes.
  inline static std::function<void(std::string_view code)> wxAccessTokenHandler;

  // "True" or "False" in any case of letters; any other text is false.
  static bool ParseBoolean(std::string_view text);
  // Posts a message to this object for the next frame, as the native layer answers.
  static void PostNative(std::string_view method, std::string_view text);

  // Listens to the native host under the node's name.
  void Awake() override;
  void OnDestroy() override;

  // Runs the method of that name; an unknown name is logged and changes nothing.
  void Receive(std::string_view method, std::string_view text);

  // A rewarded video ended: posts "ViewAd" with whether it was watched to the end, then
  // switches the global audio pause off.
  void ShowRwardVideoCallback(std::string_view resultStr);
  // A full-screen ad closed: switches the audio pause off, then posts "ViewFullScreenAd" with
  // whether it was shown.
  void ShowVideoCallback(std::string_view resultStr);
  // The WeChat authorization answered with a code; the code is never logged.
  void RequestWXAccess_token(std::string_view code);

  // Device information for the loading screen: each posts "LoadingGame" with the text after
  // logging its label and the value.
  void GetDeviceModel(std::string_view value);
  void GetIosSystemVersion(std::string_view value);
  void GetUUID(std::string_view value);
  void GetIosBundleShortVersion(std::string_view value);
  void GetIosBundleIdentifier(std::string_view value);
  void GetIDFV(std::string_view value);
  void GetIDFA(std::string_view value);
  // The device is online again: posts "LoadingGame" with the text, without a log line.
  void OnConnectedToOnline(std::string_view value);

 private:
  void PostDeviceInformation(std::string_view label, std::string_view value);
  std::string registeredName_;
};
