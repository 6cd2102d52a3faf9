// Reports and encrypted exchanges of the report server client.
#include "server/SocketManager.h"

#include <exception>

#include "core/Common.h"
#include "core/PlayerData.h"
#include "platform/app_settings.h"
#include "platform/json.h"
#include "platform/routine.h"
#include "server/HTTPClient.h"
#include "server/RedPackText.h"
#include "server/SecureAddress.h"
#include "server/Utils.h"
#include "server/WXDataHandler.h"

namespace {

using Vantor::Server::HTTPClient;
using Vantor::Server::ServerRequestData;
using Vantor::Server::ServerRequestStatus;

// A value of the device record as JSON text without its surrounding double quotes; empty
// without a record.
std::string TrimmedText(const platform::Json* record, const char* key) {
  if (record == nullptr) return {};
  auto it = record->find(key);
  // A missing key gives the same empty text as a missing record, so callers can't tell the two
  // apart.
  if (it == record->end()) return {};
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  std::string text = it->dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  // Only JSON strings are dumped with quotes: "ABC" loses them, while a number such as 12 passes
  // unchanged. Escapes inside the string stay as dumped.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

// The state of a status answer: {"code":"success","data":{"state":"paid"|"refused"|"unknown"}}.
// "unknown" voids the request id on the server, so it can never be paid later: refunded.
SocketManager::CashingOutcome CashingStatusOf(const std::string& text) {
  using Outcome = SocketManager::CashingOutcome;
  // With exceptions switched off, malformed text parses to a discarded value. That is not an
  // object, so the next test turns it into Unsettled.
  const platform::Json answer = platform::Json::parse(text, nullptr, false);
  if (!answer.is_object() || answer.value("code", platform::Json()) != "success") {
    return Outcome::Unsettled;
  }
  auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return Outcome::Unsettled;
  // The Json default keeps whatever type the server sent, so a number or null simply matches none
  // of the words below instead of throwing.
  const platform::Json state = data->value("state", platform::Json());
  if (state == "paid") return Outcome::Paid;
  if (state == "refused" || state == "unknown") return Outcome::Refused;
  // An unfamiliar state proves neither payment nor refusal, so the cash-out stays pending.
  return Outcome::Unsettled;
}

}  // namespace

// Constructor and destructor are defined here because userJson points to a type the header only
// forward-declares; deleting it needs the full definition from platform/json.h.
SocketManager::SocketManager() = default;
SocketManager::~SocketManager() = default;

// Must run before any request, since the addresses and ids are empty until then. The cash-out
// address is the configured host plus a fixed path, so the setting holds no path of its own.
void SocketManager::Awake() {
  instance = this;
  const platform::AppSettings& settings = platform::AppSettings::Current();
  address_ = settings.GetString("server.address");
  cashingAddress_ = settings.GetString("server.cashingHost") + "/api/main/Repay/wxqiye";
  wheelUserId_ = settings.GetString("server.wheelUserId");
  wxAppId_ = settings.GetString("wechat.appId");
  wxSecret_ = settings.GetString("wechat.secret");
  wxAddress_ = settings.GetString("wechat.address");
  // Filled only when empty, so a source set before Awake stays in place.
  if (!wxDataSource) {
    wxDataSource = [] { return WXDataHandler::instance().GetWXData(); };
  }
  Vantor::Utils::LoadSettings(settings);
}

void SocketManager::OnDestroy() {
  // Another object may have registered itself since; its registration must survive the end of this
  // one.
  if (instance == this) instance = nullptr;
}

void SocketManager::Report(std::string_view word, const HttpHelper::Fields& fields,
                           const std::string& tag) {
  // The word is appended directly, so address_ has to end in a slash. Both handlers copy `tag`,
  // which keeps them valid after this call returns. Text and errors are only logged: the caller
  // learns nothing of the outcome and no report is repeated here.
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
  // Preloading depends on the status, the space and a set hook, but the report below goes out
  // regardless: status 10 for space 39 is reported without a preload.
  if (status == 10 && preloadable && preloadAd) preloadAd(_postAdId);
  Report(postAdSpaceRecord,
         HttpHelper::Fields{{"user_id", _userId}, {"space_id", _postAdId}, {"report_type", status}},
         "PostAdSpaceRecord");
}

void SocketManager::PostProgress(int currentStage, bool success) {
  // A win sends an empty "target_stages" and a loss sends "1", so PostProgress(7, false) reports
  // current_stage 7 with target_stages "1".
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
  // Written once the report is handed over; its answer or error is logged separately by Report.
  Vantor::Utils::Log("上报红包转盘");
}

void SocketManager::RequestRedPackWheel(RedPackWheelResult resultData) {
  // The ordered variant keeps the keys in the order they are inserted.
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
    // This answer comes before the method returns, so the caller must be ready for its callback
    // during the call.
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
        // Success without rows is passed on as true with an empty vector, so a receiver must check
        // the size even when the flag is true. On failure the rows are dropped.
        resultData(success,
                   success && rows ? std::move(*rows) : std::vector<RedPackWheelServerData>{});
      });
}

void SocketManager::RedPackCashing(long long _Amount, const std::string& request_id,
                                   CashingCallback _call) {
  // Each exit answers through this one wrapper, which logs and tolerates an empty callback. The
  // outcome hinges on whether the request was sent: the exits before sending answer Refused,
  // because nothing can have been paid, while a transport failure afterwards answers Unsettled.
  auto answer = [_call = std::move(_call)](CashingOutcome outcome, const std::string& message) {
    Vantor::Utils::Log("请求结果");
    if (_call) _call({outcome, message});
  };
  // An empty source counts as no linked account.
  const std::optional<WXData> wx = wxDataSource ? wxDataSource() : std::nullopt;
  if (!wx) {
    answer(CashingOutcome::Refused, "请先登录微信");
    return;
  }
  if (const std::optional<std::string> refusal = SecureAddress::Refusal(cashingAddress_)) {
    // Nothing left the device, so nothing can have been paid.
    Vantor::Utils::LogError("wxqiye " + *refusal);
    answer(CashingOutcome::Refused, "连接错误,请稍后再试");
    return;
  }
  platform::OrderedJson body = platform::OrderedJson::object();
  body["app_id"] = wxAppId_;
  body["openid"] = wx->openId;
  body["amount"] = RedPackText::YuanText(_Amount);
  body["desc"] = "Zorvik红包";
  body["user_id"] = _userId;
  // The same id must be kept by the caller, because RedPackCashingStatus needs it to ask about
  // this cash-out later.
  body["request_id"] = request_id;
  ServerRequestData request;
  request.Uri = cashingAddress_;
  try {
    request.Data = HTTPClient::JsonEncrypt(
        body.dump(-1, ' ', false, platform::Json::error_handler_t::replace));
  } catch (const std::exception& e) {
    // Broken key settings: the request never leaves, so the amount goes back.
    Vantor::Utils::LogError(std::string("请求结果 ") + e.what());
    answer(CashingOutcome::Refused, "连接错误,请稍后再试");
    return;
  }
  HTTPClient::RequestWeChatCashing(
      std::move(request),
      [answer](ServerRequestStatus status, std::optional<RedPackCashingResultData> result) {
        // Success with no decoded result is treated like a lost answer. The server may already
        // have paid, so returning the amount here could give it out twice.
        if (status != ServerRequestStatus::Success || !result) {
          answer(CashingOutcome::Unsettled, "连接错误,请稍后再试");
        } else if (result->err_code == "SUCCESS") {
          answer(CashingOutcome::Paid, "提现成功,请前往微信查看");
        } else {
          // The text shown to the player is the server's own description.
          answer(CashingOutcome::Refused, result->err_code_des);
        }
      });
}

void SocketManager::RedPackCashingStatus(const std::string& openid, const std::string& request_id,
                                         std::function<void(CashingOutcome)> _call) {
  // Failures before sending mean something else here than in RedPackCashing: the cash-out in
  // question went out earlier, so being unable to ask about it proves nothing and the answer is
  // Unsettled, not Refused. The open id comes from the caller rather than from wxDataSource, so
  // the query does not depend on the account linked now.
  auto answer = [_call = std::move(_call)](CashingOutcome outcome) {
    if (_call) _call(outcome);
  };
  const std::string address = cashingAddress_ + "/status";
  if (const std::optional<std::string> refusal = SecureAddress::Refusal(address)) {
    Vantor::Utils::LogError("wxqiye/status " + *refusal);
    answer(CashingOutcome::Unsettled);
    return;
  }
  platform::OrderedJson body = platform::OrderedJson::object();
  body["openid"] = openid;
  body["request_id"] = request_id;
  ServerRequestData request;
  request.Uri = address;
  try {
    // This dump uses the default handler, so invalid UTF-8 in an id throws and ends in the same
    // catch as an encryption failure.
    request.Data = HTTPClient::JsonEncrypt(body.dump());
  } catch (const std::exception& e) {
    Vantor::Utils::LogError(std::string("wxqiye/status ") + e.what());
    answer(CashingOutcome::Unsettled);
    return;
  }
  // Runs on the shared runner and captures only `answer`, so the callback does not touch this
  // object.
  platform::RoutineRunner::Shared().Run(HTTPClient::CreateRequestAndRetry(
      std::move(request), [answer](ServerRequestStatus status, std::optional<std::string> text) {
        // A successful transport is not yet a result: the text must exist, and CashingStatusOf
        // then reads the state from it.
        answer(status == ServerRequestStatus::Success && text ? CashingStatusOf(*text)
                                                              : CashingOutcome::Unsettled);
      }));
}

void SocketManager::PostInit() {
  // Works without a device record too: both ids become empty and isPad false. Since the values are
  // copied once, a userJson assigned later needs another call.
  _idfa = TrimmedText(userJson.get(), "idfa");
  _idfv = TrimmedText(userJson.get(), "idfv");
  // A substring test, so a model such as "iPad13,4" counts as a tablet.
  Common::isPad = TrimmedText(userJson.get(), "device_model").find("iPad") != std::string::npos;
  Common::isXOrHight = false;
}
