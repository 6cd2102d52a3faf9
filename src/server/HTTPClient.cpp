// The request routine of the report server's JSON exchanges.
#include "server/HTTPClient.h"

#include <algorithm>

#include "server/Utils.h"

namespace Vantor::Server {
namespace {

void LogFailure(const std::string& address, const char* kind, const platform::WebResponse& r) {
  Utils::LogError("Url: " + address + "\n" + kind + "\nCode: " + std::to_string(r.responseCode) +
                  "\nError: " + r.error);
}

}  // namespace

// Sets both limits to the same 3000 ms; the default connect limit of 5000 ms would outlast the
// whole exchange.
platform::WebRequestOptions HTTPClient::CreateRequest(const ServerRequestData& options) {
  platform::WebRequestOptions request;
  request.method = "POST";
  request.url = options.Uri;
  request.body = options.Data;
  request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
  request.connectTimeout = std::chrono::milliseconds(kJsonTimeoutMs);
  request.totalTimeout = std::chrono::milliseconds(kJsonTimeoutMs);
  request.maxAnswerBytes = kMaxAnswerBytes;
  Utils::Log("RestClient - Request\nUrl: " + options.Uri);
  return request;
}

// The options are taken by value because the coroutine outlives its caller: they are copied into
// its frame and are still there for the failure log after the wait.
platform::Routine HTTPClient::CreateRequestAndRetry(ServerRequestData options,
                                                    RequestCallback callback) {
  platform::WebClient& web = platform::WebClient::Current();
  // Offline (no connection, or a headless run without a network) the exchange fails as the
  // game expects, without a request or an error line.
  if (!web.IsReachable() || web.IsOffline()) {
    if (callback) callback(ServerRequestStatus::NetworkError, std::nullopt);
    co_return;
  }
  Utils::Log("发送的:" + options.Data);
  const std::shared_ptr<platform::WebRequest> request = web.Send(CreateRequest(options));
  // If the routine is stopped during the wait, destroying its frame runs this guard and aborts the
  // request. After a normal end the request is already done, so the abort does nothing.
  const platform::RequestRelease release(request);
  // No completion is given to Send; the routine watches IsDone instead, which turns true once the
  // client's Poll has ended the request.
  co_await platform::WaitUntil{[&request] { return request->IsDone(); }};

  const platform::WebResponse& r = request->Response();
  if (r.result == platform::WebResult::HttpError) {
    LogFailure(options.Uri, "HttpError", r);
    if (callback) callback(ServerRequestStatus::HttpError, std::nullopt);
  } else if (r.result != platform::WebResult::Success) {
    // DataError lands here too, so an answer over 1 MiB (1048576 bytes) reaches the callback as
    // NetworkError.
    LogFailure(options.Uri, "NetworkError", r);
    if (callback) callback(ServerRequestStatus::NetworkError, std::nullopt);
  } else {
    std::string text = r.body;
    // Works on a copy, as the response is read-only. Every backslash goes, so {\"a\":1} becomes
    // {"a":1}.
    std::erase(text, '\\');
    Utils::Log("请求的data:" + text);
    if (callback) callback(ServerRequestStatus::Success, std::move(text));
  }
}

// The callback moves into the lambda, which the routine keeps until the outcome is known. Failures
// pass through the handler as well, with no text.
void HTTPClient::RequestRedPackWheel(ServerRequestData options, RedPackWheelCallback callback) {
  platform::RoutineRunner::Shared().Run(CreateRequestAndRetry(
      std::move(options), [callback = std::move(callback)](ServerRequestStatus status,
                                                           const std::optional<std::string>& text) {
        HandleRedPackWheelAnswer(status, text, callback);
      }));
}

void HTTPClient::RequestWeChatCashing(ServerRequestData options, WeChatCashingCallback callback) {
  platform::RoutineRunner::Shared().Run(CreateRequestAndRetry(
      std::move(options), [callback = std::move(callback)](ServerRequestStatus status,
                                                           const std::optional<std::string>& text) {
        HandleWeChatCashingAnswer(status, text, callback);
      }));
}

}  // namespace Vantor::Server
