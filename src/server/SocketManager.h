// The scene object that owns the reports to the report server (ad spaces, level progress,
// red-pack wheel results) and the entry points of its two encrypted exchanges.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_fwd.h"
#include "platform/node.h"
#include "server/HttpHelper.h"
#include "server/RedPackWheelServerData.h"
#include "server/WXData.h"

class SocketManager : public platform::Behaviour {
 public:
  inline static SocketManager* instance = nullptr;

  static constexpr std::string_view postAdSpaceRecord = "spaceRecord";
  static constexpr std::string_view postProgress = "progress";
  static constexpr std::string_view postAdRdPackWhell = "dialRecord";

  std::string _idfa;
  std::string _idfv;
  // Sent as "user_id" in every report; nothing assigns it.
  std::string _userId;
  // The device record handed over by the loading screen; none until then.
  std::unique_ptr<platform::Json> userJson;
  // No start-up exchange is made, so this stays false.
  bool InitCmplete = false;

  // Asks the ad service to preload a space; the ad service sets it when it starts.
  std::function<void(int space)> preloadAd;
  // The linked WeChat account, if any; the WeChat login's record unless a test sets it.
  std::function<std::optional<WXData>()> wxDataSource;

  SocketManager();
  ~SocketManager() override;

  // Registers the instance and reads addresses and key material from the settings.
  void Awake() override;
  void OnDestroy() override;

  // status 10: the placement is offered on screen; 20: the player asks for the video.
  void PostAdSpaceRecord(int status, int _postAdId);
  // A level won (success, LevelRound already raised) or lost (the current LevelRound).
  void PostProgress(int currentStage, bool success);
  void PostAdRedPackWhell(int index, int location, float price, std::string current_total_price);

  using RedPackWheelResult = std::function<void(bool, std::vector<RedPackWheelServerData>)>;
  void RequestRedPackWheel(RedPackWheelResult resultData);

  // What a cash-out answer means for the balance: paid (the deduction stays), refused
  // (nothing was paid: give it back), or unsettled (the request may have been paid: keep it
  // pending until the status query by its request id says which).
  enum class CashingOutcome { Paid, Refused, Unsettled };
  struct CashingAnswer {
    CashingOutcome outcome;
    std::string message;  // the text to show
  };
  using CashingCallback = std::function<void(const CashingAnswer&)>;
  // Sends the cash-out of `_Amount` fen under `request_id`; answers once, at once when the
  // account is not linked or the address may not carry money.
  void RedPackCashing(long long _Amount, const std::string& request_id, CashingCallback _call);
  // Asks how the cash-out `request_id` of `openid` ended; Unsettled on any failure.
  void RedPackCashingStatus(const std::string& openid, const std::string& request_id,
                            std::function<void(CashingOutcome)> _call);

  // The login exchange for a WeChat authorization code: token and open id, then nickname
  // and avatar; posts "WXInfoRelod" when the account is linked and its user known.
  void RequestWXAccess_token(std::string_view code);
  // The two WeChat requests (query requests of HttpHelper); `onAnswer` gets the text.
  void WXRequest(const HttpHelper::Fields& form, const std::string& address,
                 std::function<void(std::string)> onAnswer);
  void WXReuqestUserInfo(const HttpHelper::Fields& form, const std::string& address,
                         std::function<void(std::string)> onAnswer);

  // Takes the advertising and vendor ids and the device flags from userJson.
  void PostInit();

  // The report base address (ends in "/api/main/report/"), read from the settings.
  const std::string& address() const { return address_; }

 private:
  // Sends one plain report and logs its answer after `tag`.
  void Report(std::string_view word, const HttpHelper::Fields& fields, const std::string& tag);
  // Sends one request to the WeChat open platform, after the address check.
  void WeChatQuery(const HttpHelper::Fields& form, const std::string& address,
                   std::function<void(std::string)> onAnswer);
  void OnAccessToken(const std::string& answer);
  std::string address_;
  std::string cashingAddress_;
  std::string wheelUserId_;
  std::string wxAppId_;
  std::string wxSecret_;
  std::string wxAddress_;
};
