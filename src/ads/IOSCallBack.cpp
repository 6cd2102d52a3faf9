// Dispatch of the native layer's messages.
#include "ads/IOSCallBack.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/native_host.h"

namespace {

using Method = void (IOSCallBack::*)(std::string_view);

// Turns a native message into a call of the matching member function, and from there mostly into a
// notification. Awake registers a listener with the native host, Receive looks the name up in this
// static table, and the method found posts the payload or hands the login code on. A new message
// needs an entry here, or Receive logs and drops it. PostNative lets game code send such a message
// itself.
const std::map<std::string_view, Method>& Methods() {
  static const std::map<std::string_view, Method> methods = {
      {IOSCallBack::kShowRwardVideoCallback, &IOSCallBack::ShowRwardVideoCallback},
      {IOSCallBack::kShowVideoCallback, &IOSCallBack::ShowVideoCallback},
      {"RequestWXAccess_token", &IOSCallBack::RequestWXAccess_token},
      {"GetDeviceModel", &IOSCallBack::GetDeviceModel},
      {"GetIosSystemVersion", &IOSCallBack::GetIosSystemVersion},
      {"GetUUID", &IOSCallBack::GetUUID},
      {"GetIosBundleShortVersion", &IOSCallBack::GetIosBundleShortVersion},
      {"GetIosBundleIdentifier", &IOSCallBack::GetIosBundleIdentifier},
      {"GetIDFV", &IOSCallBack::GetIDFV},
      {"GetIDFA", &IOSCallBack::GetIDFA},
      {"OnConnectedToOnline", &IOSCallBack::OnConnectedToOnline},
  };
  return methods;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  // The form with both end iterators also compares lengths, so "tru" does not match "true".
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the casts.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

void Post(std::string_view name, const std::any& payload) {
  Notification::NotificationCenter::Default().Post(name, payload);
}

}  // namespace

// Blanks are not trimmed and numbers are not read: "TRUE" gives true, while " true" and "1" give
// false.
bool IOSCallBack::ParseBoolean(std::string_view text) { return EqualsIgnoringCase(text, "true"); }

void IOSCallBack::PostNative(std::string_view method, std::string_view text) {
  // The message is addressed to kObjectName while Awake registers under the node's name, so the
  // two must be equal for it to arrive here.
  platform::NativeHost::Post(std::string(kObjectName), std::string(method), std::string(text));
}

void IOSCallBack::Awake() {
  // Kept so that OnDestroy unregisters the same name even if the node is renamed in between.
  registeredName_ = node().name();
  platform::NativeHost::Register(
      registeredName_,
      [this](std::string_view method, std::string_view text) { Receive(method, text); });
}

void IOSCallBack::OnDestroy() {
  // The listener captures this, so it must not stay registered once the object is gone.
  platform::NativeHost::Unregister(registeredName_);
  wxAccessTokenHandler = nullptr;
}

void IOSCallBack::Receive(std::string_view method, std::string_view text) {
  const auto it = Methods().find(method);
  if (it == Methods().end()) {
    platform::Log::Debug("IOSCallBack: unknown native message " + std::string(method));
    return;
  }
  (this->*(it->second))(text);
}

void IOSCallBack::ShowRwardVideoCallback(std::string_view resultStr) {
  // If a listener of this post pauses the sound, the next line switches it on again; in
  // ShowVideoCallback the post comes last, so such a pause would stay.
  Post(NotificationKey::ViewAd, ParseBoolean(resultStr));
  platform::Audio::SetPaused(false);
}

void IOSCallBack::ShowVideoCallback(std::string_view resultStr) {
  platform::Audio::SetPaused(false);
  Post(NotificationKey::ViewFullScreenAd, ParseBoolean(resultStr));
}

void IOSCallBack::RequestWXAccess_token(std::string_view code) {
  // Calling an empty std::function throws std::bad_function_call, so a code that nobody waits for
  // stops here.
  if (!wxAccessTokenHandler) {
    platform::Log::Debug("IOSCallBack: no WeChat login is waiting for an authorization code");
    return;
  }
  wxAccessTokenHandler(code);
}

void IOSCallBack::PostDeviceInformation(std::string_view label, std::string_view value) {
  platform::Log::Debug(std::string(label) + std::string(value));
  // The payload owns a copy of the text, as a string_view could dangle if the notification
  // outlived this call. Whoever reads it from the std::any must ask for std::string.
  Post(NotificationKey::LoadingGame, std::string(value));
}

void IOSCallBack::GetDeviceModel(std::string_view value) {
  PostDeviceInformation("GetDeviceModel:", value);
}

void IOSCallBack::GetIosSystemVersion(std::string_view value) {
  PostDeviceInformation("IOS System Version:", value);
}

void IOSCallBack::GetUUID(std::string_view value) { PostDeviceInformation("GetUUID:", value); }

void IOSCallBack::GetIosBundleShortVersion(std::string_view value) {
  PostDeviceInformation("BundleShortVersion:", value);
}

void IOSCallBack::GetIosBundleIdentifier(std::string_view value) {
  PostDeviceInformation("BundleIdentifier:", value);
}

void IOSCallBack::GetIDFV(std::string_view value) { PostDeviceInformation("GetIDFV:", value); }

void IOSCallBack::GetIDFA(std::string_view value) { PostDeviceInformation("GetIDFA:", value); }

void IOSCallBack::OnConnectedToOnline(std::string_view value) {
  // Same payload type as in PostDeviceInformation, so one LoadingGame listener can read both.
  Post(NotificationKey::LoadingGame, std::string(value));
}
