// The cash-out window: the red-pack balance, the linked WeChat account, the sign-in counter
// and the fixed amounts; a cash-out lowers the balance at once, is saved as pending before
// its request leaves, and is settled by the answer or, after a failure or a kill, by the
// status query at the next start (or the next opening of the window).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "server/SocketManager.h"

class RedPackCashingManager : public Singleton<RedPackCashingManager>, public IDialog {
 public:
  static constexpr int kAmounts = 6;
  // The WeChat button before and after the account is linked.
  static constexpr const char* kSignInWeChat = "微信登录";
  static constexpr const char* kWeChatLinked = "已登录";

  // Scene values.
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Node* CashingTips = nullptr;
  platform::Text* TotalAmounttText = nullptr;
  platform::Image* userIcon = nullptr;
  platform::Node* userIcon_text = nullptr;
  platform::Text* userNameText = nullptr;
  // The WeChat button's label: the sign-in prompt, or the linked state once linked.
  platform::Text* wechatButtonText = nullptr;
  std::array<platform::Node*, 2> SignInButton{};
  std::array<platform::Toggle*, kAmounts> _Toggles{};
  platform::Text* TotalSignDayText = nullptr;

  int ItemID = 0;
  bool isUserSign = false;
  // A cash-out is in flight or waits for its outcome.
  bool isCashing = false;

  // Amount of an amount id in fen: 0 → 0.3 yuan, 1 → 1, 2 → 10, 3 → 20, 4 → 50, else 100.
  static long long GetAmount(int id);

  void EnableHud() override;
  void DisableHud() override;
  void OnClosePanel();
  void SelectItem(int id);
  void OnLoginWeChat();
  void OnClickDaySignIn();
  void RedPackCashing();

  bool isOpen() const { return open_; }
  bool _isViewAd() const { return _SignInOffer.isWaiting(); }
  platform::Json ToJson() const;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void Start() override;

 private:
  void DefaultValue();
  void RefreshBalance();
  void RefreshSignIn();
  void ShowUser();
  // The downloaded avatar in its frame, in the place of the placeholder.
  void ShowAvatar();
  void DropAvatar();
  void OnWatchAdsCompleted();
  // Asks the server how the pending cash-out ended, once at a time.
  void SettlePending();
  // Answers settle the saved pending cash-out whether or not the window still lives; the
  // window, when it does, shows the outcome.
  static void OnCashingAnswer(const std::string& requestId,
                              const SocketManager::CashingAnswer& answer,
                              const std::weak_ptr<RedPackCashingManager*>& alive);
  static void Settle(const std::string& requestId, SocketManager::CashingOutcome outcome);
  void AfterSettling();
  std::weak_ptr<RedPackCashingManager*> Alive();
  void ShowMessage(const std::string& text);

  RewardedAdOffer _SignInOffer{-1};
  // Expires with the window, so that late answers leave it alone.
  std::shared_ptr<RedPackCashingManager*> self_ = std::make_shared<RedPackCashingManager*>(this);
  std::shared_ptr<platform::WebRequest> avatar_;
  // The decoded avatar's sprite and the address it came from; empty while there is none.
  std::string avatarSprite_;
  std::string avatarUrl_;
  bool open_ = false;
  bool querying_ = false;
};
