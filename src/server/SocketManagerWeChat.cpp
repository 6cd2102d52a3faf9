// The WeChat login exchange of the server client: the authorization code for a token and
// open id, then nickname and avatar. Neither the code, the secret nor a token reaches a log.
#include <utility>

#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "platform/json.h"
#include "server/SecureAddress.h"
#include "server/SocketManager.h"
#include "server/Utils.h"
#include "server/WXDataHandler.h"

namespace {

// Runs the login as two chained requests. RequestWXAccess_token trades the code for a token,
// OnAccessToken checks that answer, asks for the profile and saves the token record, and
// OnUserInfo stores the name and picture address. Both requests pass through WeChatQuery, which
// checks the address before sending. A failure ends the chain with a log line, so the caller hears
// of success only through the WXInfoRelod notification.
std::string TextOf(const platform::Json& object, const char* key) {
  auto it = object.find(key);
  // Null reads as absent. Other values that are not strings come back as JSON text, so the number
  // 12 gives "12" instead of a type error.
  if (it == object.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

void OnUserInfo(const std::string& answer) {
  const platform::Json user = platform::Json::parse(answer, nullptr, false);
  // Covers both malformed text, which parses to a discarded value, and a well-formed error answer,
  // which is an object without a nickname.
  if (!user.is_object() || !user.contains("nickname")) {
    Vantor::Utils::Log("postLoginRecord error:the user answer holds no nickname");
    return;
  }
  WXDataHandler& handler = WXDataHandler::instance();
  handler.SaveUserInfo(TextOf(user, "nickname"), TextOf(user, "headimgurl"));
  Vantor::Utils::Log("wxImgUrl" + handler.wxImgUrl);
  Vantor::Utils::Log("wxName" + handler.wxName);
  // Posted after SaveUserInfo, so listeners that read the handler find the new name and picture.
  Notification::NotificationCenter::Default().Post(NotificationKey::WXInfoRelod);
}

}  // namespace

void SocketManager::WeChatQuery(const HttpHelper::Fields& form, const std::string& address,
                                std::function<void(std::string)> onAnswer) {
  // The check comes before the form leaves, because the form carries the app secret or a token. On
  // refusal `onAnswer` is not called.
  if (const std::optional<std::string> refusal = SecureAddress::Refusal(address)) {
    Vantor::Utils::Log("postLoginRecord error:" + *refusal);
    return;
  }
  HttpHelper::Request(
      *this, address, HttpHelper::MethodType::POST, form,
      [onAnswer = std::move(onAnswer)](const HttpHelper::Answer& answer) {
        // An answer can hold something other than text; that case is dropped without a call.
        if (const auto* text = std::get_if<std::string>(&answer); text && onAnswer) {
          onAnswer(*text);
        }
      },
      [](const std::string& error) { Vantor::Utils::Log("postLoginRecord error:" + error); },
      HttpHelper::DownloadHanlderType::kHttpTEXT);
}

void SocketManager::WXRequest(const HttpHelper::Fields& form, const std::string& address,
                              std::function<void(std::string)> onAnswer) {
  WeChatQuery(form, address, std::move(onAnswer));
}

void SocketManager::WXReuqestUserInfo(const HttpHelper::Fields& form, const std::string& address,
                                      std::function<void(std::string)> onAnswer) {
  WeChatQuery(form, address, std::move(onAnswer));
}

void SocketManager::RequestWXAccess_token(std::string_view code) {
  // The code is copied into the form, so the caller's view need not outlive this call.
  WXRequest(HttpHelper::Fields{{"appid", wxAppId_},
                               {"secret", wxSecret_},
                               {"code", std::string(code)},
                               {"grant_type", std::string("authorization_code")}},
            wxAddress_ + "/sns/oauth2/access_token",
            [this](const std::string& answer) { OnAccessToken(answer); });
}

void SocketManager::OnAccessToken(const std::string& answer) {
  Vantor::Utils::Log("postLoginRecord :");
  const std::optional<WXData> record = WXDataHandler::ReadWXData(answer);
  // An error answer ({"errcode":...}) links nothing: kept, it would read as a login at the
  // next start.
  if (!record || record->openId.empty() || record->access_token.empty()) {
    Vantor::Utils::Log("postLoginRecord error:the token answer holds no open id");
    return;
  }
  // The profile request needs both values from the token answer, which is why the check above
  // insists that neither is empty.
  WXReuqestUserInfo(
      HttpHelper::Fields{{"access_token", record->access_token}, {"openid", record->openId}},
      wxAddress_ + "/sns/userinfo", OnUserInfo);
  WXDataHandler::instance().SaveWXData(*record, answer);
}
