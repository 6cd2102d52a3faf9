// The cash-out window in a running game: the balance check, the deduction at once, the
// refund of a refused cash-out, the pending cash-out that a failure leaves and the status
// query that settles it at the next start, and the linked account across a restart.
#include <gtest/gtest.h>

#include "core/Ledger.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "platform/secret_store.h"
#include "platform/settings_store.h"
#include "platform/web_request.h"
#include "server/PendingCashing.h"
#include "server/RedPackCashingManager.h"
#include "server/RedPackText.h"
#include "server/Utils.h"
#include "server/WXDataHandler.h"
#include "server_test_support.h"
#include "support/game_session.h"
#include "ui/MessageManager.h"

namespace {

using platform::WebResponse;
using platform::WebResult;
using testing_support::GameSession;

// The tests below expect the open id in this answer to be "o-1", in cash-out requests as well as
// in the parsed account data, so another token would need those expectations changed with it.
constexpr const char* kToken = servertest::kWeChatToken;

platform::MemoryWebClient& Web() { return servertest::MemoryWeb(); }

// The decrypted JSON of a cash-out or status request.
platform::Json Payload(const platform::WebRequestOptions& request) {
  // The key has to be opened first: encrypt_key is decrypted with the development private key, and
  // the result is the AES key for encrypt_data. Reading any field through here therefore also
  // checks that the client encrypted for the matching public key.
  const auto envelope = platform::Json::parse(request.body);
  const std::string key = servertest::DevPrivateKey().Decrypt(
      platform::crypto::Base64Decode(envelope["encrypt_key"].get<std::string>()));
  return platform::Json::parse(platform::crypto::AesEcbDecrypt(
      key, platform::crypto::Base64Decode(envelope["encrypt_data"].get<std::string>())));
}

// Matches the end of the URL, so "/wxqiye" does not count requests to "/wxqiye/status". The
// pointers refer to the entries of Web().Sent() and copy nothing; read them before another request
// is sent.
std::vector<const platform::WebRequestOptions*> SentTo(const std::string& ending) {
  std::vector<const platform::WebRequestOptions*> sent;
  for (const auto& request : Web().Sent()) {
    if (request.url.ends_with(ending)) sent.push_back(&request);
  }
  return sent;
}

// Puts the token answer in the secret store and only the nickname in the settings, the same split
// that a real login leaves behind. Start() calls it from the session's setup callback.
void Linked(platform::SettingsStore& store) {
  platform::SecretStore::Current().Set(WXDataHandler::kUserInfoKey, kToken);
  store.SetString("wxName", "小明");
}

// Each test builds its own game through Start() or directly into `session`; the window and message
// helpers work only while that game exists.
class CashingTest : public testing::Test {
 protected:
  void Start(long long fen, bool linked = true) {
    session = std::make_unique<GameSession>(
        [&](platform::SettingsStore& store) {
          // The setting holds yuan as a float while the tests count in fen: 1001 fen is stored as
          // 10.01, and the ledger is expected to read exactly 1001 back.
          store.SetFloat("RedPackAmount", static_cast<float>(fen / 100.0));
          if (linked) Linked(store);
        },
        GameSession::Player::Returning);
    Web().SetReachable(true);
  }
  RedPackCashingManager& Window() { return *RedPackCashingManager::Instance; }
  // Opens the window, picks the amount and presses the cash-out button.
  void CashOut(int id) {
    // The window gets half a second of game time before the choice, and the amount must be chosen
    // before the press. Nothing advances after the press, so a caller can check what happened at
    // once and advances the game itself when an answer has to be handled.
    Window().EnableHud();
    session->host().Advance(0.5);
    Window().SelectItem(id);
    Window().RedPackCashing();
  }
  std::vector<std::string> Messages() {
    return session->host().Dump()["messages"].get<std::vector<std::string>>();
  }
  // Cash-outs stay in flight until completed; every other request fails.
  void HoldCashOuts() {
    // No value leaves the request in flight. A status query does not end in "/wxqiye" and gets the
    // 404 too, so the requests left for CompleteOldest() are cash-outs.
    Web().SetResponder([](const platform::WebRequestOptions& r) -> std::optional<WebResponse> {
      if (r.url.ends_with("/wxqiye")) return std::nullopt;
      return WebResponse{WebResult::HttpError, 404, "HTTP/1.1 404", ""};
    });
  }
  // The WeChat login endpoints answer: a token, then the nickname 小明.
  static void AnswerWeChatLogin() {
    Web().SetResponder([](const platform::WebRequestOptions& r) -> std::optional<WebResponse> {
      if (r.url.find("/sns/oauth2/access_token") != std::string::npos) {
        return WebResponse{WebResult::Success, 200, "", kToken};
      }
      if (r.url.find("/sns/userinfo") != std::string::npos) {
        return WebResponse{WebResult::Success, 200, "", R"({"nickname":"小明","headimgurl":""})"};
      }
      return std::nullopt;
    });
  }
  void Answer(const std::string& body) {
    // The body is captured by copy because the responder is called after this function has
    // returned.
    Web().SetResponder([body](const platform::WebRequestOptions& r) -> std::optional<WebResponse> {
      if (!r.url.ends_with("/wxqiye")) return std::nullopt;
      return WebResponse{WebResult::Success, 200, "", body};
    });
  }

  // Empty until a test starts a game. Tests that loop over cases reset it at the end of each pass,
  // because assigning a new session would construct the second game before destroying the first.
  std::unique_ptr<GameSession> session;
};

TEST_F(CashingTest, TooLittleBalanceSendsNothingAndEnoughLowersItAtOnce) {
  // Item 0 costs 30 fen, so 29 is one fen short.
  Start(29);
  HoldCashOuts();
  CashOut(0);
  EXPECT_EQ(Messages().back(), "红包额度不足");
  EXPECT_TRUE(SentTo("/wxqiye").empty());
  EXPECT_EQ(Ledger::RedPackFen(), 29);

  // The balance is now exactly 30, which shows that a balance equal to the amount is enough. Item
  // 0 is still selected, so pressing the button again suffices.
  Ledger::CreditRedPackFen(1, LedgerEnums::Source::Reward);
  Window().RedPackCashing();
  // Lowered before any answer, together with the pending record.
  EXPECT_EQ(Ledger::RedPackFen(), 0);
  EXPECT_EQ(Window().TotalAmounttText->text, "0.00");
  ASSERT_TRUE(PendingCashing::Load().has_value());
  EXPECT_EQ(PendingCashing::Load()->fen, 30);
  const auto sent = SentTo("/wxqiye");
  ASSERT_EQ(sent.size(), 1u);
  const platform::Json body = Payload(*sent[0]);
  // The request gives the amount in yuan without trailing zeros, so 30 fen is "0.3", while the
  // window's label keeps two decimals.
  EXPECT_EQ(body["amount"], "0.3");
  EXPECT_EQ(body["openid"], "o-1");
  const std::string id = body["request_id"];
  // The id sent is the id saved, which lets a status query after a restart ask about this very
  // cash-out.
  EXPECT_EQ(id, PendingCashing::Load()->requestId);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second tap while it is in flight.
  Window().RedPackCashing();
  EXPECT_EQ(SentTo("/wxqiye").size(), 1u);
  // The balance is 0 by now, yet the message is not the one for too little balance: the check for
  // a cash-out in flight comes first.
  EXPECT_EQ(Messages().back(), "请稍后再试");
  // The record holds one cash-out: another is refused, the first kept, nothing debited.
  Ledger::CreditRedPackFen(100, LedgerEnums::Source::Reward);
  // The 100 fen credited above would cover this amount, so the refusal can only come from the
  // record already held.
  EXPECT_FALSE(PendingCashing::Begin({100, std::string(32, 'a'), "o-1"}));
  EXPECT_EQ(PendingCashing::Load()->requestId, id);
  EXPECT_EQ(Ledger::RedPackFen(), 100);
  // Takes the extra 100 fen out again, so that the zero expected after the success answer shows
  // that nothing was refunded.
  ASSERT_TRUE(Ledger::DebitRedPackFen(100, LedgerEnums::Source::Purchase));

  Web().CompleteOldest({WebResult::Success, 200, "", R"({"code":"success","msg":"提现成功"})"});
  session->host().Advance(0.1);
  EXPECT_EQ(Messages().back(), "提现成功,请前往微信查看");
  EXPECT_EQ(Ledger::RedPackFen(), 0);
  EXPECT_FALSE(PendingCashing::Load().has_value());
  EXPECT_FALSE(Window().isCashing);
}

TEST_F(CashingTest, RefusedCashOutsGiveBackExactlyTheAmount) {
  // `arrange` runs after Start(), since it changes the running game, and before the cash-out it is
  // meant to make fail.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"the server refuses", [&] { Answer(R"({"code":"error","msg":"超过提现额度"})"); },
       "超过提现额度"},
      {"not linked", [&] { WXDataHandler::instance()._wxData.reset(); }, "请先登录微信"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Item 2 costs 1000 fen. The balance goes from 1001 to 1 and back to 1001; the odd fen would
    // expose a refund that is rounded or replaces the balance.
    Start(1001);
    c.arrange();
    CashOut(2);
    session->host().Advance(0.2);
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_EQ(Ledger::RedPackFen(), 1001);
    EXPECT_EQ(Window().TotalAmounttText->text, "10.01");
    EXPECT_FALSE(PendingCashing::Load().has_value());
    session.reset();
  }
}

TEST_F(CashingTest, AFailedExchangeStaysPendingAndTheStatusQuerySettlesItAtTheNextStart) {
  // Each case starts with 1000 fen and cashes out all of it, so the balance is 0 when the status
  // is asked. "paid" leaves 0 and clears the record, "refused" returns the 1000, and a state the
  // client does not know changes neither balance nor record.
  struct Case {
    const char* state;
    long long balanceAfter;
    bool pendingAfter;
  };
  // "unknown" voids the request id on the server, so it is refunded like "refused".
  const Case cases[] = {
      {"paid", 0, false}, {"refused", 1000, false}, {"unknown", 1000, false}, {"odd", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Start(1000);
    // A 502 does not tell whether the server paid, so the client must not treat it as a refusal.
    Web().SetResponder([](const platform::WebRequestOptions&) {
      return WebResponse{WebResult::HttpError, 502, "HTTP/1.1 502", ""};
    });
    CashOut(2);
    session->host().Advance(0.2);
    EXPECT_EQ(Messages().back(), "连接错误,请稍后再试");
    // It may have been paid: neither refunded nor forgotten, and the window says so.
    EXPECT_EQ(Ledger::RedPackFen(), 0);
    EXPECT_TRUE(Window().CashingTips->activeSelf());
    ASSERT_TRUE(PendingCashing::Load().has_value());
    // Read before the restart, so that the query can be compared with the id of the original
    // cash-out.
    const std::string id = PendingCashing::Load()->requestId;

    session->host().Restart();
    std::vector<platform::Json> asked;
    const std::string state = c.state;
    Web().SetReachable(true);
    // Installed before the start seconds are played, because the status query goes out during
    // them.
    Web().SetResponder(
        [&asked, state](const platform::WebRequestOptions& r) -> std::optional<WebResponse> {
          if (!r.url.ends_with("/wxqiye/status")) return std::nullopt;
          asked.push_back(Payload(r));
          return WebResponse{WebResult::Success, 200, "",
                             R"({"code":"success","msg":"","data":{"state":")" + state + R"("}})"};
        });
    session->host().Advance(GameSession::kStartSeconds);
    // One query per start, naming the account and the id from before the restart.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (platform::Json{{"openid", "o-1"}, {"request_id", id}}));
    EXPECT_EQ(Ledger::RedPackFen(), c.balanceAfter);
    EXPECT_EQ(PendingCashing::Load().has_value(), c.pendingAfter);
    // The flag follows the record: while the outcome is open, the window still counts as cashing
    // out.
    EXPECT_EQ(Window().isCashing, c.pendingAfter);
    session.reset();
  }
}

TEST_F(CashingTest, OnlyHttpsOrLoopbackMayCarryACashOut) {
  Start(1000);
  // A plain address of another host: refused before anything leaves, refunded at once.
  Answer(R"({"code":"success","msg":"提现成功"})");
  // The success answer above is a trap: had the request been sent, it would count as paid and the
  // 1000 fen would be gone.
  platform::Json root = platform::AppSettings::Current().Root();
  root["server"]["cashingHost"] = "http://pay.example.com";
  platform::AppSettings::Install(platform::AppSettings(root));
  // Installing settings does not reach the running client by itself; Awake() makes it take up the
  // new address.
  SocketManager::instance->Awake();
  CashOut(2);
  EXPECT_TRUE(SentTo("/wxqiye").empty());
  // No time has passed since the press, so the refund happens within it and waits for no answer.
  EXPECT_EQ(Ledger::RedPackFen(), 1000);
  EXPECT_FALSE(PendingCashing::Load().has_value());
  EXPECT_EQ(Messages().back(), "连接错误,请稍后再试");
}

TEST_F(CashingTest, AmountIdsAndTheLinkedNameAfterARestart) {
  // Ids 0 to 5 have amounts of their own; 9 stands for an id outside the list and gets the same
  // 10000 fen as id 5.
  const std::pair<int, long long> amounts[] = {{0, 30},   {1, 100},   {2, 1000}, {3, 2000},
                                               {4, 5000}, {5, 10000}, {9, 10000}};
  for (const auto& [id, fen] : amounts) EXPECT_EQ(RedPackCashingManager::GetAmount(id), fen) << id;

  Start(0, false);
  AnswerWeChatLogin();
  // Capturing starts before the code is handed over, so the log lines of the whole login are
  // searched.
  servertest::LogCapture log;
  session->host().Native("RequestWXAccess_token", "code-1");
  session->host().Advance(0.2);
  EXPECT_TRUE(WXDataHandler::instance().IsLogin);
  EXPECT_EQ(WXDataHandler::instance().wxName, "小明");
  // The token answer is in the secret store only, and in no log line.
  EXPECT_EQ(platform::SecretStore::Current().Get(WXDataHandler::kUserInfoKey), kToken);
  EXPECT_FALSE(platform::SettingsStore::Current().HasKey(WXDataHandler::kUserInfoKey));
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.find("tok-1"), std::string::npos) << line;
    EXPECT_EQ(line.find("code-1"), std::string::npos) << line;
  }

  session->Restart();
  // Counted after the restart: the name must come from what was stored, without another request
  // when the window opens.
  const std::size_t before = Web().Sent().size();
  Window().EnableHud();
  session->host().Advance(0.2);
  EXPECT_EQ(Window().userNameText->text, "小明");
  EXPECT_EQ(Web().Sent().size(), before);
}

TEST_F(CashingTest, TheOpenWindowShowsTheLinkOnceItIsKnown) {
  Start(0, false);
  Window().EnableHud();
  session->host().Advance(0.5);
  EXPECT_EQ(Window().wechatButtonText->text, RedPackCashingManager::kSignInWeChat);
  EXPECT_EQ(Window().userNameText->text, "");
  // The window stays open during the login, so the new texts must come from the login's end and
  // not from opening the window again.
  AnswerWeChatLogin();
  session->host().Native("RequestWXAccess_token", "code-1");
  session->host().Advance(0.2);
  EXPECT_EQ(Window().userNameText->text, "小明");
  EXPECT_EQ(Window().wechatButtonText->text, RedPackCashingManager::kWeChatLinked);
  // And so does the window of the next start, opened on the stored link.
  session->Restart();
  Window().EnableHud();
  session->host().Advance(0.5);
  EXPECT_EQ(Window().userNameText->text, "小明");
  EXPECT_EQ(Window().wechatButtonText->text, RedPackCashingManager::kWeChatLinked);
}

TEST_F(CashingTest, AnErrorAnswerToTheCodeLinksNothing) {
  Start(0, false);
  Web().SetResponder([](const platform::WebRequestOptions& r) -> std::optional<WebResponse> {
    if (r.url.find("/sns/") == std::string::npos) return std::nullopt;
    // The error comes with HTTP status 200, so only the body tells it from a token. Storing it
    // would make the next start look linked, which the restart below checks.
    return WebResponse{WebResult::Success, 200, "", R"({"errcode":40029,"errmsg":"invalid code"})"};
  });
  session->host().Native("RequestWXAccess_token", "bad");
  session->host().Advance(0.2);
  EXPECT_FALSE(WXDataHandler::instance().IsLogin);
  EXPECT_FALSE(platform::SecretStore::Current().Get(WXDataHandler::kUserInfoKey).has_value());
  session->Restart();
  EXPECT_FALSE(WXDataHandler::instance().IsLogin);
}

TEST_F(CashingTest, TheSignInIsPaidByAWatchedVideoOnce) {
  session = std::make_unique<GameSession>(
      [](platform::SettingsStore& store) { store.SetInt("RedPackSignDay", 2); },
      GameSession::Player::Returning, [](GameHostOptions& o) { o.ads = "grant"; });
  Window().EnableHud();
  session->host().Advance(0.5);
  EXPECT_EQ(Window().TotalSignDayText->text, "2.今日未签到,已经连续签到 2 天");
  // The second press comes before the video has ended and must not count: the streak goes from 2
  // to 3, not to 4.
  Window().OnClickDaySignIn();
  Window().OnClickDaySignIn();
  session->host().Advance(4.0);
  const platform::SettingsStore& store = platform::SettingsStore::Current();
  EXPECT_EQ(store.GetInt("DaySign", 0), 1);
  EXPECT_EQ(store.GetInt("RedPackSignDay", 0), 3);
  EXPECT_EQ(Window().TotalSignDayText->text, "2.今日已签到,已经连续签到 3 天");
  EXPECT_FALSE(Window().SignInButton[0]->activeSelf());
  EXPECT_TRUE(Window().SignInButton[1]->activeSelf());
  // A press on a day already signed in leaves the streak at 3, even after time enough for another
  // video.
  Window().OnClickDaySignIn();
  session->host().Advance(4.0);
  EXPECT_EQ(store.GetInt("RedPackSignDay", 0), 3);
}

TEST_F(CashingTest, TheLoginExchangeGoesOnlyToHttpsOrLoopback) {
  Start(0, false);
  platform::Json root = platform::AppSettings::Current().Root();
  root["wechat"]["address"] = "http://api.weixin.example.com";
  platform::AppSettings::Install(platform::AppSettings(root));
  SocketManager::instance->Awake();
  // Taken after the start, so that only requests caused by the login code would raise the count.
  const std::size_t before = Web().Sent().size();
  session->host().Native("RequestWXAccess_token", "code-1");
  EXPECT_EQ(Web().Sent().size(), before);
  EXPECT_FALSE(WXDataHandler::instance().IsLogin);
}

TEST_F(CashingTest, ATokenAnswerLeftInTheSettingsStoreMovesToTheSecretStore) {
  session = std::make_unique<GameSession>(
      [](platform::SettingsStore& store) { store.SetString(WXDataHandler::kUserInfoKey, kToken); },
      GameSession::Player::Returning);
  // No game time is advanced: the token is moved and the account linked while the session starts.
  // The old settings key must be gone afterwards, or the token would remain in both stores.
  EXPECT_TRUE(WXDataHandler::instance().IsLogin);
  EXPECT_EQ(WXDataHandler::instance().GetWXData()->openId, "o-1");
  EXPECT_EQ(platform::SecretStore::Current().Get(WXDataHandler::kUserInfoKey), kToken);
  EXPECT_FALSE(platform::SettingsStore::Current().HasKey(WXDataHandler::kUserInfoKey));
}

TEST_F(CashingTest, APendingCashOutOfNoLinkedAccountIsGivenBackAtStart) {
  // A game killed between saving the record and finding no account to send it for.
  session = std::make_unique<GameSession>(
      [](platform::SettingsStore& store) {
        // Only the pending amount and its id are stored, with no balance and no account, so the
        // 1000 fen found below are the refund itself.
        store.SetInt("CashingPendingFen", 1000);
        store.SetString("CashingPendingId", "0123456789abcdef0123456789abcdef");
      },
      GameSession::Player::Returning);
  EXPECT_FALSE(PendingCashing::Load().has_value());
  EXPECT_EQ(Ledger::RedPackFen(), 1000);
}

}  // namespace
