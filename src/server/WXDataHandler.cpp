// The linked WeChat account: read at creation, kept when a login answers.
#include "server/WXDataHandler.h"

#include "platform/app_settings.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/secret_store.h"
#include "platform/settings_store.h"

namespace {

// A member as text: strings as they are, other values as their JSON text.
std::string Text(const platform::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

int Int(const platform::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return 0;
  return it->get<int>();
}

// The token answer: the secret store's, else one left in the settings store by an older
// build, which moves into the secret store.
std::string StoredAnswer() {
  platform::SecretStore& secrets = platform::SecretStore::Current();
  if (std::optional<std::string> text = secrets.Get(WXDataHandler::kUserInfoKey)) return *text;
  platform::SettingsStore& store = platform::SettingsStore::Current();
  std::string text = store.GetString(WXDataHandler::kUserInfoKey, "");
  if (text.empty()) return text;
  try {
    secrets.Set(WXDataHandler::kUserInfoKey, text);
    store.DeleteKey(WXDataHandler::kUserInfoKey);
  } catch (const platform::SecretStoreError& e) {
    platform::Log::Error(e.what());
  }
  return text;
}

}  // namespace

WXDataHandler& WXDataHandler::instance() {
  if (!instance_) instance_.reset(new WXDataHandler());
  return *instance_;
}

void WXDataHandler::Reset() { instance_.reset(); }

WXDataHandler::WXDataHandler() {
  wxAppId = platform::AppSettings::Current().GetString("wechat.appId");
  const std::string answer = StoredAnswer();
  if (answer.empty()) return;
  _wxData = ReadWXData(answer);
  const platform::SettingsStore& store = platform::SettingsStore::Current();
  wxImgUrl = store.GetString(kImgUrlKey, "");
  wxName = store.GetString(kNameKey, "");
  IsLogin = _wxData && !_wxData->openId.empty();
  if (!IsLogin) _wxData.reset();
}

std::optional<WXData> WXDataHandler::ReadWXData(std::string_view text) {
  const platform::Json answer = platform::Json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  WXData data;
  data.access_token = Text(answer, "access_token");
  data.expires_in = Int(answer, "expires_in");
  data.refresh_token = Text(answer, "refresh_token");
  data.openId = Text(answer, "openid");
  data.scope = Text(answer, "scope");
  data.unionId = Text(answer, "unionId");
  // The open platform itself spells it in lower case.
  if (data.unionId.empty()) data.unionId = Text(answer, "unionid");
  return data;
}

void WXDataHandler::SaveWXData(const WXData& data, std::string_view answerText) {
  _wxData = data;
  IsLogin = !data.openId.empty();
  if (!IsLogin) return;
  try {
    platform::SecretStore::Current().Set(kUserInfoKey, answerText);
  } catch (const platform::SecretStoreError& e) {
    // Linked for this run; the next start asks for a login again.
    platform::Log::Error(e.what());
  }
}

void WXDataHandler::SaveUserInfo(std::string name, std::string imgUrl) {
  wxName = std::move(name);
  wxImgUrl = std::move(imgUrl);
  platform::SettingsStore::Batch batch;
  platform::SettingsStore::Current().SetString(kImgUrlKey, wxImgUrl);
  platform::SettingsStore::Current().SetString(kNameKey, wxName);
}
