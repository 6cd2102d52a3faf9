// Reports and encrypted exchanges of the report server client.
#include "server/SocketManager.h"

#include <exception>

#include "core/Common.h"
#include "core/PlayerData.h"
#include "platform/app_settings.h"
#include "platform/json.h"
#include "server/HTTPClient.h"
#include "server/Utils.h"

namespace {

using Vantor::Server::HTTPClient;
using Vantor::Server::ServerRequestData;
using Vantor::Server::ServerRequestStatus;

// A value of the device record as JSON text without its surrounding double quotes; empty
// without a record.
std::string TrimmedText(const platform::Json* record, const char* key) {
  if (record == nullptr) return {};
  auto it = record->find(key);
  if (it == record->end()) return {};
  std::string text = it->dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

SocketManager::SocketManager() = default;
SocketManager::~SocketManager() = default;

void SocketManager::Awake() {
  instance = this;
  const platform::AppSettings& settings = platform::AppSettings::Current();
  address_ = settings.GetString("server.address");
  cashingAddress_ = settings.GetString("server.cashingHost") + "/api/main/Repay/wxqiye";
  wheelUserId_ = settings.GetString("server.wheelUserId");
  wxAppId_ = settings.GetString("wechat.appId");
  Vantor::Utils::LoadSettings(settings);
}

void SocketManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SocketManager::Report(std::string_view word, const HttpHelper::Fields& fields,
                           const std::string& tag) {
  HttpHelper::Request(
      *this, address_ + std::string(word), HttpHelper::MethodType::POST, fields,
      [tag](const HttpHelper::Answer& answer) {
        if (const auto* text = std::get_if<std::string>(&answer)) {
          Vantor::Utils::Log(tag + " :" + *text);
        }
      },
      [tag](const std::string& error) { Vantor::Utils::Log(tag + " error:" + error); },
      HttpHelper::DownloadHanlderType::kHttpTEXT);
}

void SocketManager::PostAdSpaceRecord(int status, int _postAdId) {
  // There is no desktop editor in this build, so offered placements always preload.
  const bool preloadable = _postAdId != 133 && _postAdId != 134 && _postAdId != 39;
  if (status == 10 && preloadable && preloadAd) preloadAd(_postAdId);
  Report(postAdSpaceRecord,
         HttpHelper::Fields{{"user_id", _userId}, {"space_id", _postAdId}, {"report_type", status}},
         "PostAdSpaceRecord");
}

void SocketManager::PostProgress(int currentStage, bool success) {
  Report(postProgress,
         HttpHelper::Fields{{"user_id", _userId},
                            {"key", PlayerData::LastLevelUnlocked},
                            {"current_stage", currentStage},
                            {"target_stages", std::string(success ? "" : "1")}},
         "startPostProgress");
}

void SocketManager::PostAdRedPackWhell(int index, int location, float price,
                                       std::string current_total_price) {
  Report(postAdRdPackWhell,
         HttpHelper::Fields{{"user_id", _userId},
                            {"index", index},
                            {"location", location},
                            {"price", price},
                            {"current_total_price", std::move(current_total_price)}},
         "PostAdRedPackWhell");
  Vantor::Utils::Log("上报红包转盘");
}

void SocketManager::RequestRedPackWheel(RedPackWheelResult resultData) {
  platform::OrderedJson body = platform::OrderedJson::object();
  body["user_id"] = wheelUserId_;
  body["package_id"] = "15";
  ServerRequestData request;
  request.Uri = address_ + "redbagDial";
  try {
    request.Data = HTTPClient::JsonEncrypt(body.dump());
  } catch (const std::exception& e) {
    // Broken key settings: the wheel keeps its authored sectors.
    Vantor::Utils::LogError(std::string("转盘请求结果：") + e.what());
    if (resultData) resultData(false, {});
    return;
  }
  HTTPClient::RequestRedPackWheel(
      std::move(request),
      [resultData = std::move(resultData)](
          ServerRequestStatus status, std::optional<std::vector<RedPackWheelServerData>> rows) {
        Vantor::Utils::Log("转盘请求结果：" + std::string(ToString(status)));
        if (!resultData) return;
        const bool success = status == ServerRequestStatus::Success;
        resultData(success,
                   success && rows ? std::move(*rows) : std::vector<RedPackWheelServerData>{});
      });
}

void SocketManager::RedPackCashing(float _Amount,
                                   const std::function<void(bool, std::string)>& _call) {
  auto answer = [_call](bool success, const std::string& message) {
    Vantor::Utils::Log("请求结果");
    if (_call) _call(success, message);
  };
  const std::optional<WXData> wx = wxDataSource ? wxDataSource() : std::nullopt;
  if (!wx) {
    if (_call) _call(false, "请先登录微信");
    return;
  }
  platform::OrderedJson body = platform::OrderedJson::object();
  body["app_id"] = wxAppId_;
  body["openid"] = wx->openId;
  body["amount"] = HttpHelper::ValueText(_Amount);
  body["desc"] = "Zorvik红包";
  body["user_id"] = _userId;
  ServerRequestData request;
  request.Uri = cashingAddress_;
  try {
    request.Data = HTTPClient::JsonEncrypt(
        body.dump(-1, ' ', false, platform::Json::error_handler_t::replace));
  } catch (const std::exception& e) {
    // Broken key settings must still answer, so that the amount is given back.
    Vantor::Utils::LogError(std::string("请求结果 ") + e.what());
    answer(false, "连接错误,请稍后再试");
    return;
  }
  HTTPClient::RequestWeChatCashing(
      std::move(request),
      [answer](ServerRequestStatus status, std::optional<RedPackCashingResultData> result) {
        if (status != ServerRequestStatus::Success || !result) {
          answer(false, "连接错误,请稍后再试");
        } else if (result->err_code == "SUCCESS") {
          answer(true, "提现成功,请前往微信查看");
        } else {
          answer(false, result->err_code_des);
        }
      });
}

void SocketManager::PostInit() {
  _idfa = TrimmedText(userJson.get(), "idfa");
  _idfv = TrimmedText(userJson.get(), "idfv");
  Common::isPad = TrimmedText(userJson.get(), "device_model").find("iPad") != std::string::npos;
  Common::isXOrHight = false;
}
