// The JSON-body request utility of the two encrypted exchanges with the report server, and
// the envelope that carries their payloads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"
#include "platform/web_request.h"
#include "server/RedPackCashingResultData.h"
#include "server/RedPackWheelServerData.h"
#include "server/ServerRequestData.h"
#include "server/ServerRequestStatus.h"

namespace Vantor::Server {

struct HTTPClient {
  // The answer text is present only with Success.
  using RequestCallback = std::function<void(ServerRequestStatus, std::optional<std::string>)>;
  using RedPackWheelCallback =
      std::function<void(ServerRequestStatus, std::optional<std::vector<RedPackWheelServerData>>)>;
  using WeChatCashingCallback =
      std::function<void(ServerRequestStatus, std::optional<RedPackCashingResultData>)>;

  // A POST of options.Data as a UTF-8 JSON body, 3 s time-out.
  static platform::WebRequestOptions CreateRequest(const ServerRequestData& options);
  // The request routine: one attempt, never retried; the callback runs once (at once when
  // the device has no network). Stopping the routine aborts the request.
  static platform::Routine CreateRequestAndRetry(ServerRequestData options,
                                                 RequestCallback callback);

  // Run the request routine on the shared runner and answer from the frame loop.
  static void RequestRedPackWheel(ServerRequestData options, RedPackWheelCallback callback);
  static void RequestWeChatCashing(ServerRequestData options, WeChatCashingCallback callback);

  // Turning the outcome of a request into the answer of each exchange.
  static void HandleRedPackWheelAnswer(ServerRequestStatus status,
                                       const std::optional<std::string>& text,
                                       const RedPackWheelCallback& callback);
  static void HandleWeChatCashingAnswer(ServerRequestStatus status,
                                        const std::optional<std::string>& text,
                                        const WeChatCashingCallback& callback);

  // The request envelope: {"encrypt_key":..., "encrypt_data":...}. Throws when the AES key
  // fails its checks or the RSA public key cannot be read.
  static std::string JsonEncrypt(std::string_view info_Json);
  // The payload of an answer envelope, or "" on any failure (logged).
  static std::string JsonDecrypt(std::optional<std::string_view> _data);

  static constexpr long kJsonTimeoutMs = 3000;
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;
};

}  // namespace Vantor::Server
