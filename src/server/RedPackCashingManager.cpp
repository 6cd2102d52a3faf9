// The cash-out window and the settling of its pending cash-out.
#include "server/RedPackCashingManager.h"

#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "core/TextFormat.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/picture.h"
#include "platform/settings_store.h"
#include "platform/web_request.h"
#include "server/PendingCashing.h"
#include "server/RedPackText.h"
#include "server/SecureAddress.h"
#include "server/WXDataHandler.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"

namespace {

// {0} takes 未 or 已 and {1} the day count: signed in today with 3 days gives "2.今日已签到,已经连续签到 3 天".
constexpr const char* kSignText = "2.今日{0}签到,已经连续签到 {1} 天";
constexpr const char* kBusy = "请稍后再试";
constexpr const char* kTooLittle = "红包额度不足";
constexpr const char* kLinked = "已登陆微信";
constexpr const char* kAuthoriseInWeChat = "请在微信中完成授权";
// A request id: 16 random bytes as 32 lowercase hexadecimal characters.
constexpr std::size_t kRequestIdBytes = 16;
constexpr unsigned kUnchosenTint = 0x7a7a7a;

platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1.0f);
}

// A node the scene leaves unset is skipped.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// Amounts are whole fen, so 30 is 0.30 yuan. The default branch serves id 5, the last toggle, and
// also any id outside 0 to 5.
long long RedPackCashingManager::GetAmount(int id) {
  switch (id) {
    case 0:
      return 30;
    case 1:
      return 100;
    case 2:
      return 1000;
    case 3:
      return 2000;
    case 4:
      return 5000;
    default:
      return 10000;
  }
}

void RedPackCashingManager::OnSingletonAwake() {
  // The handler captures a raw this, so OnSingletonDestroy has to remove the registration under
  // the same key and owner.
  Notification::NotificationCenter::Default().Register(
      NotificationKey::WXInfoRelod, this, [this](const Notification::NotificationMessage&) {
        isUserSign = WXDataHandler::instance().IsLogin;
        ShowUser();
      });
}

void RedPackCashingManager::OnSingletonDestroy() {
  Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::WXInfoRelod, this);
  // The download's callback uses this directly, so the request is aborted before the window goes
  // away.
  if (avatar_) avatar_->Abort();
  DropAvatar();
}

// A cash-out left pending by an earlier run is settled here without the window being opened.
void RedPackCashingManager::Start() { SettlePending(); }

void RedPackCashingManager::EnableHud() {
  if (open_) return;
  open_ = true;
  // The saved record decides, not the flag in memory, so a cash-out left by an earlier run also
  // blocks a new one.
  isCashing = PendingCashing::Load().has_value();
  DefaultValue();
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHud, Transform_Panel);
  }
  // Runs after DefaultValue has drawn the balance; if the record is refunded on the spot,
  // AfterSettling draws it again.
  SettlePending();
}

void RedPackCashingManager::DisableHud() {
  if (!open_) return;
  open_ = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
}

void RedPackCashingManager::OnClosePanel() {
  Tap(this);
  DisableHud();
}

void RedPackCashingManager::SelectItem(int id) {
  ItemID = id;
  for (int i = 0; i < kAmounts; ++i) {
    if (!_Toggles[i]) continue;
    // Sets the toggle without raising its change event, since the choice has already been made by
    // the caller.
    _Toggles[i]->SetIsOnWithoutNotify(i == id);
    // The chosen amount stands out; the others are dimmed.
    if (auto* image = _Toggles[i]->node().Get<platform::Image>()) {
      image->color = i == id ? platform::Color::White() : platform::Color::Hex(kUnchosenTint);
    }
  }
}

void RedPackCashingManager::OnLoginWeChat() {
  Tap(this);
  // The phone's WeChat authorisation starts outside the game and answers with a code; until
  // it has, the button says where to go rather than doing nothing.
  ShowMessage(WXDataHandler::instance().IsLogin ? kLinked : kAuthoriseInWeChat);
}

void RedPackCashingManager::OnClickDaySignIn() {
  if (Store().GetInt("DaySign", 0) > 0) return;
  Tap(this);
  // Only a video watched to its reward counts as a sign-in; any other result saves nothing and
  // leaves the button as it was.
  _SignInOffer.Ask([this](bool watched) {
    if (watched) OnWatchAdsCompleted();
  });
}

void RedPackCashingManager::OnWatchAdsCompleted() {
  {
    // The inner block closes the batch before the refresh and the event, so the flag and the
    // raised count are saved together by the time listeners run.
    const platform::SettingsStore::Batch batch;
    Store().SetInt("DaySign", 1);
    Store().SetInt("RedPackSignDay", Store().GetInt("RedPackSignDay", 0) + 1);
  }
  RefreshSignIn();
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIRedPack);
}

void RedPackCashingManager::RedPackCashing() {
  // isCashing covers a cash-out without a known outcome, querying_ a status query still on its
  // way; either one bars a second cash-out.
  if (isCashing || querying_) {
    ShowMessage(kBusy);
    return;
  }
  const long long amount = GetAmount(ItemID);
  // An early check that saves nothing: with 250 fen and ItemID 2 (1000 fen) the tap ends here.
  // Begin checks the balance again when it takes the money.
  if (Ledger::RedPackFen() < amount) {
    ShowMessage(kTooLittle);
    return;
  }
  SocketManager* socket = SocketManager::instance;
  const std::optional<WXData> wx = WXDataHandler::instance().GetWXData();
  // The id is made before anything is saved or sent, because it ties together the saved record,
  // the request and any later status query. Without a linked account the open id stays empty.
  const PendingCashing cashing{amount, platform::crypto::RandomHex(kRequestIdBytes),
                               wx ? wx->openId : std::string()};
  // The deduction and the record must be saved before the request leaves. From 1250 fen, a
  // cash-out of 1000 leaves 250 with 1000 pending; a refusal brings back 1250, a payment leaves
  // 250.
  if (!PendingCashing::Begin(cashing)) {
    ShowMessage(kTooLittle);
    return;
  }
  isCashing = true;
  RefreshBalance();
  if (!socket) {
    // No request was sent, so a refusal made here takes the same path as a server answer and
    // returns the amount.
    OnCashingAnswer(cashing.requestId,
                    {SocketManager::CashingOutcome::Refused, "连接错误,请稍后再试"}, Alive());
    return;
  }
  socket->RedPackCashing(
      amount, cashing.requestId,
      [id = cashing.requestId, alive = Alive()](const SocketManager::CashingAnswer& answer) {
        // The callback holds the id and a weak pointer instead of this, so it can settle the money
        // even after the window is gone.
        OnCashingAnswer(id, answer, alive);
      });
}

void RedPackCashingManager::OnCashingAnswer(const std::string& requestId,
                                            const SocketManager::CashingAnswer& answer,
                                            const std::weak_ptr<RedPackCashingManager*>& alive) {
  if (MessageManager* messages = MessageManager::Instance) messages->ShowMessage(answer.message);
  if (answer.outcome == SocketManager::CashingOutcome::Unsettled) {
    // It may have been paid: the status query decides at the next start.
    platform::Log::Debug("cash-out pending until the server says how it ended");
  }
  // An Unsettled outcome passes through Settle without changing anything, so the record stays and
  // AfterSettling keeps isCashing true.
  Settle(requestId, answer.outcome);
  if (const auto window = alive.lock()) (*window)->AfterSettling();
}

void RedPackCashingManager::Settle(const std::string& requestId,
                                   SocketManager::CashingOutcome outcome) {
  // An answer about another request than the pending one (a late one) settles nothing.
  const std::optional<PendingCashing> pending = PendingCashing::Load();
  // Once the record is gone, a repeated answer for the same id stops here too, so one refusal
  // refunds once.
  if (!pending || pending->requestId != requestId) return;
  if (outcome == SocketManager::CashingOutcome::Paid) {
    PendingCashing::SettlePaid();
  } else if (outcome == SocketManager::CashingOutcome::Refused) {
    PendingCashing::SettleRefused();
  }
}

void RedPackCashingManager::AfterSettling() {
  // Read back from the saved record, so the flag is right for all three outcomes and for an answer
  // about another request.
  isCashing = PendingCashing::Load().has_value();
  RefreshBalance();
}

void RedPackCashingManager::RefreshBalance() {
  if (TotalAmounttText) TotalAmounttText->text = RedPackText::TwoDecimals(Ledger::RedPackFen());
  // A cash-out whose outcome is not known yet explains the lowered balance.
  SetShown(CashingTips, PendingCashing::Load().has_value());
}

// Callbacks get only a weak reference; self_ is a member, so lock() fails once the window is
// destroyed.
std::weak_ptr<RedPackCashingManager*> RedPackCashingManager::Alive() { return self_; }

void RedPackCashingManager::SettlePending() {
  const std::optional<PendingCashing> pending = PendingCashing::Load();
  SocketManager* socket = SocketManager::instance;
  // When there is no socket yet or a query is running, the record simply stays saved, and the next
  // opening of the window tries again.
  if (!pending || querying_ || !socket) return;
  if (pending->openId.empty()) {
    // Saved before an account was linked: its request can never have been sent.
    PendingCashing::SettleRefused();
    AfterSettling();
    return;
  }
  // Set before the call: if the answer came during it, setting the flag afterwards would leave it
  // on with nothing to clear it.
  querying_ = true;
  isCashing = true;
  socket->RedPackCashingStatus(
      pending->openId, pending->requestId,
      [id = pending->requestId, alive = Alive()](SocketManager::CashingOutcome outcome) {
        // The money is settled first and without the window. An Unsettled answer keeps the record
        // but still ends the query, so a later opening can ask again.
        Settle(id, outcome);
        if (const auto window = alive.lock()) {
          (*window)->querying_ = false;
          (*window)->AfterSettling();
        }
      });
}

void RedPackCashingManager::DefaultValue() {
  // The placeholder comes back first because ShowUser, called last, hides it again when an avatar
  // is ready.
  SetShown(userIcon_text, true);
  RefreshBalance();
  RefreshSignIn();
  isUserSign = WXDataHandler::instance().IsLogin;
  ShowUser();
}

void RedPackCashingManager::RefreshSignIn() {
  const int signed_ = Store().GetInt("DaySign", 0);
  // Exactly one of the two nodes is shown: the first while today's sign-in is open, the second
  // once it is done.
  SetShown(SignInButton[0], signed_ <= 0);
  SetShown(SignInButton[1], signed_ > 0);
  if (TotalSignDayText) {
    TotalSignDayText->text = TextFormat::Format(
        kSignText,
        {signed_ <= 0 ? "未" : "已", std::to_string(Store().GetInt("RedPackSignDay", 0))});
  }
}

void RedPackCashingManager::ShowUser() {
  // Without a login the name, button label and picture stay as they are.
  if (!isUserSign) return;
  const WXDataHandler& handler = WXDataHandler::instance();
  if (userNameText) userNameText->text = handler.wxName;
  if (wechatButtonText) wechatButtonText->text = kWeChatLinked;
  // A picture already decoded from the same address is reused; a changed address goes on to a new
  // download.
  if (!avatarSprite_.empty() && avatarUrl_ == handler.wxImgUrl) {
    ShowAvatar();
    return;
  }
  // A non-null avatar_ means a download is running, so repeated calls do not start another.
  if (handler.wxImgUrl.empty() || avatar_) return;
  // The address comes from an answer: only a secure one is fetched, as the login's are.
  if (const auto refusal = SecureAddress::Refusal(handler.wxImgUrl)) {
    platform::Log::Error("avatar not downloaded: " + *refusal);
    return;
  }
  avatar_ = platform::WebClient::Current().Send(
      platform::WebClient::ImageDownload(handler.wxImgUrl),
      [this, url = handler.wxImgUrl](const platform::WebResponse& response) {
        // Cleared for every result, so that after a failure a later ShowUser can try again.
        avatar_.reset();
        if (response.result != platform::WebResult::Success) return;
        // A picture that cannot be shown leaves the drawn placeholder.
        std::string error;
        const std::optional<std::string> sprite = platform::Pictures::Add(response.body, error);
        if (!sprite) {
          platform::Log::Error("avatar not shown: " + error);
          return;
        }
        // The old picture goes only once the new one is decoded, and before the fields are
        // assigned, because DropAvatar empties them.
        DropAvatar();
        avatarSprite_ = *sprite;
        // Keeps the address that was requested, not the handler's present one; if that changed
        // meanwhile, the comparison in ShowUser fails and the new picture is fetched.
        avatarUrl_ = url;
        ShowAvatar();
      });
}

void RedPackCashingManager::ShowAvatar() {
  if (userIcon) {
    userIcon->sprite = avatarSprite_;
    // Restores the alpha that DropAvatar set to 0.
    userIcon->color = platform::Color::White();
  }
  SetShown(userIcon_text, false);
}

void RedPackCashingManager::DropAvatar() {
  if (avatarSprite_.empty()) return;
  // The icon is blanked only if it still shows this sprite, and before the picture is removed, so
  // that it never names a removed one.
  if (userIcon && userIcon->sprite == avatarSprite_) {
    userIcon->sprite.clear();
    userIcon->color.a = 0.0f;
  }
  platform::Pictures::Remove(avatarSprite_);
  avatarSprite_.clear();
  avatarUrl_.clear();
}

void RedPackCashingManager::ShowMessage(const std::string& text) {
  if (MessageManager* messages = MessageManager::Instance) messages->ShowMessage(text);
}

platform::Json RedPackCashingManager::ToJson() const {
  platform::Json json = {{"open", open_},
                         {"balance", RedPackText::TwoDecimals(Ledger::RedPackFen())},
                         {"ItemID", ItemID},
                         {"isCashing", isCashing},
                         {"linked", WXDataHandler::instance().IsLogin},
                         {"wxName", WXDataHandler::instance().wxName},
                         {"pending", nullptr}};
  if (const std::optional<PendingCashing> pending = PendingCashing::Load()) {
    // The pending amount uses the short form and the balance two decimals: 30 fen reads "0.3" here
    // and "0.30" there.
    json["pending"] = {{"amount", RedPackText::YuanText(pending->fen)},
                       {"request_id", pending->requestId}};
  }
  // Widget texts appear only for widgets the scene has set, so a reader has to allow for absent
  // keys.
  if (TotalAmounttText) json["TotalAmounttText"] = TotalAmounttText->text;
  if (userNameText) json["userNameText"] = userNameText->text;
  if (wechatButtonText) json["wechatButtonText"] = wechatButtonText->text;
  if (TotalSignDayText) json["TotalSignDayText"] = TotalSignDayText->text;
  return json;
}
