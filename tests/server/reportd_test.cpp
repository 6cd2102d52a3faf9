// Real exchanges with zorvik-reportd on loopback: reports in order, the encrypted wheel
// table, cash-outs and their limit, server failures, the local login endpoints, and no key,
// token or decrypted key in any log line.
#include <gtest/gtest.h>

#include "platform/crypto.h"
#include "platform/node.h"
#include "reportd_process.h"
#include "server/HTTPClient.h"
#include "server/SocketManager.h"
#include "server_test_support.h"

namespace {

using Vantor::Server::HTTPClient;
using Vantor::Server::ServerRequestData;
using Vantor::Server::ServerRequestStatus;

// Runs the game's client code against a real report server process and compares what the client
// was told with what the server stored. The fixture starts the process, points the settings at its
// address and puts a SocketManager on a node; requests then go out through curl and move on as the
// tests step frames. Answers come back through callbacks, while server.Dump shows the recorded
// rows. A derived fixture passes extra flags to the process, and LogIn walks through the two login
// exchanges for the tests that need a token.
class ReportdTest : public testing::Test {
 protected:
  explicit ReportdTest(std::vector<std::string> flags = {}) : server(std::move(flags)) {
    // The port is known once the process runs, so the addresses are written here, after the
    // members have been built, and not in a fixed settings file.
    servertest::InstallSettings([this](platform::Json& s) {
      s["server"]["address"] = server.base() + "/api/main/report/";
      s["server"]["cashingHost"] = server.base();
    });
    socket = &node.Add<SocketManager>();
  }
  ~ReportdTest() override { Vantor::Utils::Reset(); }

  // Steps until every request and routine has ended.
  void Settle() {
    // An empty network is not enough: a routine may still have to handle its answer in a later
    // frame. A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(driver.StepUntil(
        [&] { return driver.web().InFlight() == 0 && platform::Routines::Count() == 0; }));
  }

  // (paid, text shown) of one cash-out of `fen` under a fresh request id.
  std::pair<bool, std::string> CashOut(long long fen) {
    // Stays empty until the callback has run, which tells "no answer yet" from a refusal. If the
    // frames run out, the caller gets false and an empty text.
    std::optional<std::pair<bool, std::string>> answer;
    socket->RedPackCashing(fen, platform::crypto::RandomHex(16), [&](const auto& a) {
      // Refused and Unsettled both become false here; the message is what still tells them apart.
      answer = {a.outcome == SocketManager::CashingOutcome::Paid, a.message};
    });
    EXPECT_TRUE(driver.StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::pair<bool, std::string>{});
  }

  // The order of these members matters. They are destroyed from the last to the first, so the node
  // with its SocketManager goes before the driver uninstalls the web client, and the process ends
  // last.
  servertest::ReportdProcess server;
  servertest::FrameDriver driver{platform::MakeCurlWebClient()};
  platform::Node node{"SocketManager"};
  SocketManager* socket = nullptr;
};

TEST_F(ReportdTest, ReportsArriveWithTheirFieldsInOrder) {
  // Each report is settled before the next is sent. Sent together they could reach the server in
  // another order, and the rows below are checked by position.
  socket->PostAdSpaceRecord(10, 131);
  Settle();
  socket->PostProgress(7, false);
  Settle();
  // The float 0.6f must arrive as "0.6", not as the longer digits it gets when widened to double.
  socket->PostAdRedPackWhell(3, 2, 0.6f, "1.5&x=2");
  Settle();
  const auto rows = server.Dump("reports");
  // Stops the test here if a report is missing, because the lines below index the rows.
  ASSERT_EQ(rows.size(), 3u);
  using Fields = std::vector<std::vector<std::string>>;
  EXPECT_EQ(rows[0]["kind"], "spaceRecord");
  EXPECT_EQ(rows[0]["fields"].get<Fields>(),
            (Fields{{"user_id", ""}, {"space_id", "131"}, {"report_type", "10"}}));
  EXPECT_EQ(rows[1]["kind"], "progress");
  EXPECT_EQ(
      rows[1]["fields"].get<Fields>(),
      (Fields{{"user_id", ""}, {"key", "1"}, {"current_stage", "7"}, {"target_stages", "1"}}));
  EXPECT_EQ(rows[2]["kind"], "dialRecord");
  // The value with "&" and "=" arrives whole because it is percent-encoded.
  EXPECT_EQ(rows[2]["fields"].get<Fields>(), (Fields{{"user_id", ""},
                                                     {"index", "3"},
                                                     {"location", "2"},
                                                     {"price", "0.6"},
                                                     {"current_total_price", "1.5&x=2"}}));
}

TEST_F(ReportdTest, EncryptedWheelTableRoundTrips) {
  std::optional<std::pair<bool, std::vector<RedPackWheelServerData>>> answer;
  socket->RequestRedPackWheel([&](bool ok, std::vector<RedPackWheelServerData> rows) {
    answer = {ok, std::move(rows)};
  });
  ASSERT_TRUE(driver.StepUntil([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->first);
  // The expected rows are read from the file the server was given, so a change to the table needs
  // no change here.
  const auto table = platform::Json::parse(servertest::ReadText(server.wheelTable()));
  ASSERT_EQ(answer->second.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = answer->second[i];
    EXPECT_EQ(row.id, table[i]["id"]);
    EXPECT_EQ(row.index, table[i]["index"]);
    EXPECT_EQ(row.location, table[i]["location"]);
    EXPECT_EQ(row.price, table[i]["price"]);
    EXPECT_EQ(row.probability, table[i]["probability"]);
    // "dynamic" is optional in the table; the client must keep its absence apart from a value.
    EXPECT_EQ(row.dynamic.has_value(), table[i].contains("dynamic"));
  }
  const auto requests = server.Dump("wheel");
  ASSERT_EQ(requests.size(), 1u);
  // The request travelled encrypted, so finding the plain ids here shows that the server opened
  // the envelope.
  EXPECT_EQ(requests[0]["user_id"], "zv7001");
  EXPECT_EQ(requests[0]["package_id"], "15");
}

TEST_F(ReportdTest, FailuresOfTheServerAreHttpErrors) {
  // Sends one body as it stands, past SocketManager, and returns the status the client reports.
  // Unknown stands for no answer in time and fails the comparisons below.
  auto status = [&](const std::string& body) {
    std::optional<ServerRequestStatus> seen;
    HTTPClient::RequestRedPackWheel(
        ServerRequestData{server.base() + "/api/main/report/redbagDial", body, {}},
        [&](ServerRequestStatus s, auto) { seen = s; });
    EXPECT_TRUE(driver.StepUntil([&] { return seen.has_value(); }));
    return seen.value_or(ServerRequestStatus::Unknown);
  };
  // This is valid JSON with the right member names, but the values are no usable envelope.
  EXPECT_EQ(status(R"({"encrypt_key":"AAAA","encrypt_data":"AAAA"})"),
            ServerRequestStatus::HttpError);
  EXPECT_EQ(status(std::string(100 * 1024, 'x')), ServerRequestStatus::HttpError);
  // The table goes after the two bad bodies, so that those fail for their own reasons. The request
  // that follows is well formed, which leaves the missing file as the cause of its failure.
  std::filesystem::remove(server.wheelTable());
  EXPECT_EQ(status(HTTPClient::JsonEncrypt(R"({"user_id":"zv7001","package_id":"15"})")),
            ServerRequestStatus::HttpError);
}

class ReportdLimitTest : public ReportdTest {
 protected:
  // The limit of 1 is 100 fen in the amounts that CashOut takes.
  ReportdLimitTest() : ReportdTest({"--cashing-limit", "1"}) {}
};

TEST_F(ReportdLimitTest, CashOutsAreRecordedAndRefusedPastTheLimit) {
  // Without a linked account the client refuses by itself, and nothing would reach the server.
  socket->wxDataSource = [] { return WXData{.openId = "local_1"}; };
  EXPECT_EQ(CashOut(30), (std::pair<bool, std::string>{true, "提现成功,请前往微信查看"}));
  // 30 + 100 = 130 fen is over 100. The next 30 is paid because the refused 100 is not counted: 30
  // + 30 = 60.
  EXPECT_EQ(CashOut(100), (std::pair<bool, std::string>{false, "超过提现额度"}));
  EXPECT_EQ(CashOut(30), (std::pair<bool, std::string>{true, "提现成功,请前往微信查看"}));
  const auto rows = server.Dump("cashouts");
  // The refused attempt is stored as well, in its place between the two paid ones.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["amount_fen"], 30);
  EXPECT_EQ(rows[0]["result"], "paid");
  EXPECT_EQ(rows[0]["description"], "Zorvik红包");
  EXPECT_EQ(rows[0]["app_id"], "wx0000000000000000");
  EXPECT_EQ(rows[1]["amount_fen"], 100);
  EXPECT_EQ(rows[1]["result"], "refused");
}

// The local login endpoints, through the form-and-query helper as the game sends them.
struct Login {
  std::string accessToken, refreshToken, openid, nickname;
};

// Trades the code for a token, then uses the token and openid to fetch the user info. Both answers
// are asked for as "TEXT", which is why the callbacks take a string out of the answer and parse it
// themselves.
Login LogIn(servertest::FrameDriver& driver, platform::Behaviour& owner, const std::string& base,
            const std::string& code) {
  const platform::AppSettings& s = platform::AppSettings::Current();
  std::optional<platform::Json> token;
  HttpHelper::Request(
      owner, base + "/sns/oauth2/access_token", HttpHelper::MethodType::POST,
      HttpHelper::Fields{{"appid", s.GetString("wechat.appId")},
                         {"secret", s.GetString("wechat.secret")},
                         {"code", code},
                         {"grant_type", std::string("authorization_code")}},
      [&](const HttpHelper::Answer& a) { token = platform::Json::parse(std::get<std::string>(a)); },
      {}, "TEXT");
  EXPECT_TRUE(driver.StepUntil([&] { return token.has_value(); }));
  Login login;
  // Without a token there is nothing to send in the second exchange, so the caller gets empty
  // fields.
  if (!token) return login;
  // A missing member becomes an empty string, so a bad answer shows up in the caller's checks.
  login.accessToken = token->value("access_token", "");
  login.refreshToken = token->value("refresh_token", "");
  login.openid = token->value("openid", "");
  std::optional<platform::Json> user;
  HttpHelper::Request(
      owner, base + "/sns/userinfo", HttpHelper::MethodType::POST,
      HttpHelper::Fields{{"access_token", login.accessToken}, {"openid", login.openid}},
      [&](const HttpHelper::Answer& a) { user = platform::Json::parse(std::get<std::string>(a)); },
      {}, "TEXT");
  EXPECT_TRUE(driver.StepUntil([&] { return user.has_value(); }));
  if (user) login.nickname = user->value("nickname", "");
  return login;
}

TEST_F(ReportdTest, LocalLoginGivesATokenThatOpensTheUserInfo) {
  const Login login = LogIn(driver, *socket, server.base(), "code-1");
  EXPECT_EQ(login.accessToken.size(), 32u);
  EXPECT_TRUE(login.openid.starts_with("local_"));
  EXPECT_EQ(login.nickname, "本地玩家");
  std::optional<std::string> refused;
  // The openid is the real one, so the token is the one thing wrong with this request.
  HttpHelper::Request(
      *socket, server.base() + "/sns/userinfo", HttpHelper::MethodType::POST,
      HttpHelper::Fields{{"access_token", std::string("forged")}, {"openid", login.openid}},
      [&](const HttpHelper::Answer& a) { refused = std::get<std::string>(a); }, {}, "TEXT");
  ASSERT_TRUE(driver.StepUntil([&] { return refused.has_value(); }));
  EXPECT_NE(refused->find("40001"), std::string::npos);
}

TEST_F(ReportdTest, NoLogLineHoldsAKeyATokenOrADecryptedKey) {
  servertest::LogCapture log;
  socket->wxDataSource = [] { return WXData{.openId = "local_1"}; };
  const Login login = LogIn(driver, *socket, server.base(), "code-2");
  socket->PostAdSpaceRecord(10, 131);
  socket->PostProgress(2, true);
  socket->PostAdRedPackWhell(1, 1, 0.3f, "0.3");
  std::optional<bool> wheel;
  socket->RequestRedPackWheel([&](bool ok, auto) { wheel = ok; });
  ASSERT_TRUE(driver.StepUntil([&] { return wheel.has_value(); }));
  EXPECT_TRUE(*wheel);
  EXPECT_TRUE(CashOut(30).first);
  Settle();

  // The answer's own AES key, as the client opened it from the logged envelope.
  std::string answerKey;
  for (const auto& line : log.lines) {
    const std::string prefix = "Vantor 请求的data:";
    if (!line.starts_with(prefix)) continue;
    const auto answer = platform::Json::parse(line.substr(prefix.size()), nullptr, false);
    if (answer.is_object() && answer.contains("data")) {
      answerKey = platform::crypto::RsaPublicKey::FromBase64(Vantor::Utils::RSAPublicKey)
                      .Recover(platform::crypto::Base64Decode(
                          answer["data"]["encrypt_key"].get<std::string>()));
    }
  }
  ASSERT_EQ(answerKey.size(), 16u);
  ASSERT_FALSE(login.accessToken.empty());
  EXPECT_TRUE(log.Has("Vantor 明文plaintext:"));
  const std::string secrets[] = {Vantor::Utils::AESKey,
                                 answerKey,
                                 login.accessToken,
                                 login.refreshToken,
                                 "code-2",
                                 platform::AppSettings::Current().GetString("wechat.secret")};
  server.Kill(SIGTERM);  // the request log is written in blocks, and whole at the end
  const std::string serverLog = server.ErrorOutput();
  for (const std::string& secret : secrets) {
    for (const auto& line : log.lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(serverLog.find(secret), std::string::npos);
  }
  EXPECT_EQ(serverLog.find("PRIVATE KEY"), std::string::npos);
  EXPECT_NE(serverLog.find("GET /api/main/report/spaceRecord 200"), std::string::npos);
}

}  // namespace
