// The reports of SocketManager, its preload rule, the wheel table request body, the
// cash-out without a linked account and the device record step.
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/PlayerData.h"
#include "platform/crypto.h"
#include "platform/node.h"
#include "server/SocketManager.h"
#include "server_test_support.h"

namespace {

using platform::WebResponse;
using platform::WebResult;
using Outcome = SocketManager::CashingOutcome;
using Cashing = std::pair<Outcome, std::string>;

// Checks what SocketManager sends and how it reads answers, with a web client in memory in place
// of a network. The fixture installs that client through the frame driver, gives it a responder
// that reports success, and records the spaces the manager asks to preload. Tests call the
// manager, look at the last request in memory->Sent(), and step frames when they need the answer.
// Encrypted bodies are opened with the development private key.
class SocketManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    servertest::InstallSettings(
        [](platform::Json& s) { s["server"]["address"] = "http://report.test/api/main/report/"; });
    memory->SetResponder([](const platform::WebRequestOptions&) -> std::optional<WebResponse> {
      return WebResponse{WebResult::Success, 200, "", R"({"code":"success"})"};
    });
    socket = &node.Add<SocketManager>();
    socket->preloadAd = [this](int space) { preloaded.push_back(space); };
  }
  // These classes keep static state that tests change, such as LastLevelUnlocked, isPad and
  // RSAPublicKey, so it is put back before the next test.
  void TearDown() override {
    PlayerData::Reset();
    Common::Reset();
    Vantor::Utils::Reset();
  }

  std::string LastUrl() const { return memory->Sent().empty() ? "" : memory->Sent().back().url; }

  // The driver's unique_ptr takes ownership in the next member, so this pointer is for looking
  // only and must not be deleted. It has to be declared before the driver, whose initializer uses
  // it.
  platform::MemoryWebClient* memory = new platform::MemoryWebClient;
  servertest::FrameDriver driver{std::unique_ptr<platform::WebClient>(memory)};
  platform::Node node{"SocketManager"};
  SocketManager* socket = nullptr;
  std::vector<int> preloaded;
};

TEST_F(SocketManagerTest, IsReachableThroughItsInstanceWhileItLives) {
  EXPECT_EQ(SocketManager::instance, socket);
  EXPECT_FALSE(socket->InitCmplete);
  EXPECT_EQ(socket->_userId, "");
  {
    // A second manager takes over the static instance. When it goes, instance becomes null and
    // does not return to the first one, which is still alive.
    platform::Node other("other");
    other.Add<SocketManager>();
    EXPECT_NE(SocketManager::instance, socket);
  }
  EXPECT_EQ(SocketManager::instance, nullptr);
}

TEST_F(SocketManagerTest, AdSpaceReportsCarryTheirFieldsInOrderAndPreloadOfferedSpaces) {
  servertest::LogCapture log;
  // Each case is status, space and whether a preload follows. Status 10 leads to one for spaces
  // 131 and 132, but not for 133, 134 or 39, and status 20 does not for 131.
  const std::tuple<int, int, bool> cases[] = {
      {10, 131, true},  {20, 131, false}, {10, 133, false},
      {10, 134, false}, {10, 39, false},  {10, 132, true},
  };
  for (const auto& [status, space, preloads] : cases) {
    // Cleared for each case, so that a preload from the case before cannot count for this one.
    preloaded.clear();
    socket->PostAdSpaceRecord(status, space);
    EXPECT_EQ(LastUrl(), "http://report.test/api/main/report/spaceRecord?user_id=&space_id=" +
                             std::to_string(space) + "&report_type=" + std::to_string(status));
    EXPECT_EQ(memory->Sent().back().method, "GET");
    EXPECT_EQ(preloaded, preloads ? std::vector<int>{space} : std::vector<int>{})
        << status << "/" << space;
  }
  driver.StepUntil([&] { return memory->InFlight() == 0; }, 10);
  // One more frame lets the routine take up the finished answer and write its log line.
  driver.Step();
  EXPECT_TRUE(log.Has(R"(Vantor PostAdSpaceRecord :{"code":"success"})"));
}

TEST_F(SocketManagerTest, ProgressAndWheelReports) {
  // The "key" field follows LastLevelUnlocked. The flag of PostProgress decides target_stages: "1"
  // for false, empty for true.
  PlayerData::LastLevelUnlocked = 9;
  socket->PostProgress(7, false);
  EXPECT_EQ(
      LastUrl(),
      "http://report.test/api/main/report/progress?user_id=&key=9&current_stage=7&target_stages=1");
  socket->PostProgress(7, true);
  EXPECT_EQ(
      LastUrl(),
      "http://report.test/api/main/report/progress?user_id=&key=9&current_stage=7&target_stages=");

  servertest::LogCapture log;
  socket->PostAdRedPackWhell(3, 2, 0.6f, "12.5");
  EXPECT_EQ(LastUrl(),
            "http://report.test/api/main/report/dialRecord?user_id=&index=3&location=2&price=0.6"
            "&current_total_price=12.5");
  EXPECT_TRUE(log.Has("Vantor 上报红包转盘"));

  // Replaces the responder so that the next report fails; the error text has to reach the log.
  memory->SetResponder([](const platform::WebRequestOptions&) -> std::optional<WebResponse> {
    return WebResponse{WebResult::NetworkError, 0, "Couldn't connect to server", ""};
  });
  socket->PostProgress(1, true);
  driver.StepUntil([&] { return memory->InFlight() == 0; }, 10);
  driver.Step();
  EXPECT_TRUE(log.Has("Vantor startPostProgress error:Couldn't connect to server"));
}

TEST_F(SocketManagerTest, WheelTableRequestIsAnEnvelopeOfTheUserAndPackage) {
  std::optional<bool> success;
  socket->RequestRedPackWheel([&](bool ok, std::vector<RedPackWheelServerData>) { success = ok; });
  ASSERT_EQ(memory->Sent().size(), 1u);
  const auto& sent = memory->Sent()[0];
  EXPECT_EQ(sent.url, "http://report.test/api/main/report/redbagDial");
  const auto envelope = platform::Json::parse(sent.body);
  // The client encrypts a fresh-looking AES key with the public key, so the private key opens it,
  // and that key then opens the data. The plain text is compared whole, which fixes the order of
  // its members.
  const std::string key = servertest::DevPrivateKey().Decrypt(
      platform::crypto::Base64Decode(envelope["encrypt_key"].get<std::string>()));
  EXPECT_EQ(platform::crypto::AesEcbDecrypt(
                key, platform::crypto::Base64Decode(envelope["encrypt_data"].get<std::string>())),
            R"({"user_id":"zv7001","package_id":"15"})");
  // The canned answer is no envelope: the request fails and says so.
  driver.StepUntil([&] { return success.has_value(); }, 10);
  // An optional that was never set does not equal false, so a callback that did not run fails here
  // too.
  EXPECT_EQ(success, false);
}

TEST_F(SocketManagerTest, CashingWithoutALinkedAccountFailsAtOnceAndSendsNothing) {
  std::optional<Cashing> answer;
  socket->RedPackCashing(30, "r1", [&](const auto& a) { answer = Cashing{a.outcome, a.message}; });
  // No frame is stepped before this check: the refusal must arrive inside the call itself.
  EXPECT_EQ(answer, (Cashing{Outcome::Refused, "请先登录微信"}));
  EXPECT_TRUE(memory->Sent().empty());
}

TEST_F(SocketManagerTest, CashingAnswersAreTheWindowTexts) {
  socket->wxDataSource = [] { return WXData{.openId = "o-1"}; };
  // Only a clear answer settles a cash-out; anything else may have been paid.
  const std::pair<WebResponse, Cashing> cases[] = {
      {{WebResult::Success, 200, "", R"({"code":"success","msg":"提现成功"})"},
       {Outcome::Paid, "提现成功,请前往微信查看"}},
      {{WebResult::Success, 200, "", R"({"code":"error","msg":"超过提现额度"})"},
       {Outcome::Refused, "超过提现额度"}},
      {{WebResult::Success, 200, "", ""}, {Outcome::Unsettled, "连接错误,请稍后再试"}},
      {{WebResult::HttpError, 500, "HTTP/1.1 500", ""},
       {Outcome::Unsettled, "连接错误,请稍后再试"}},
  };
  for (const auto& [response, expected] : cases) {
    // The responder keeps its own copy of the answer, so it does not depend on the loop variable.
    memory->SetResponder([r = response](const platform::WebRequestOptions&) { return r; });
    std::optional<Cashing> answer;
    // The amount is given in fen: 1000 becomes "10" in the request checked below.
    socket->RedPackCashing(1000, "0123456789abcdef0123456789abcdef", [&](const auto& a) {
      answer = Cashing{a.outcome, a.message};
    });
    ASSERT_TRUE(driver.StepUntil([&] { return answer.has_value(); }, 10));
    EXPECT_EQ(*answer, expected);
  }
  // The request: the settings' cash-out address and the fields in order.
  const auto& sent = memory->Sent().back();
  EXPECT_EQ(sent.url, "http://127.0.0.1:18650/api/main/Repay/wxqiye");
  const auto envelope = platform::Json::parse(sent.body);
  const std::string key = servertest::DevPrivateKey().Decrypt(
      platform::crypto::Base64Decode(envelope["encrypt_key"].get<std::string>()));
  EXPECT_EQ(
      platform::crypto::AesEcbDecrypt(
          key, platform::crypto::Base64Decode(envelope["encrypt_data"].get<std::string>())),
      R"({"app_id":"wx0000000000000000","openid":"o-1","amount":"10","desc":"Zorvik红包","user_id":"","request_id":"0123456789abcdef0123456789abcdef"})");

  // Key settings that cannot work still answer, so that the window gives the amount back.
  Vantor::Utils::RSAPublicKey = "broken";
  std::optional<Cashing> answer;
  socket->RedPackCashing(30, "r2", [&](const auto& a) { answer = Cashing{a.outcome, a.message}; });
  // The text is the one used for Unsettled answers, but the outcome is Refused, so a caller must
  // go by the outcome. Again the answer comes without a frame being stepped.
  EXPECT_EQ(answer, (Cashing{Outcome::Refused, "连接错误,请稍后再试"}));
}

// PostInit copies the ids out of userJson and derives the device flags from device_model. A number
// is turned into text, 42 into "42", and an iPad sets isPad and clears isXOrHight.
TEST_F(SocketManagerTest, PostInitTakesTheDeviceRecord) {
  socket->userJson = std::make_unique<platform::Json>(
      platform::Json{{"idfa", "A-1"}, {"idfv", 42}, {"device_model", "iPad8,1"}});
  Common::isXOrHight = true;
  const std::size_t before = memory->Sent().size();
  socket->PostInit();
  EXPECT_EQ(socket->_idfa, "A-1");
  EXPECT_EQ(socket->_idfv, "42");
  EXPECT_TRUE(Common::isPad);
  EXPECT_FALSE(Common::isXOrHight);
  socket->userJson =
      std::make_unique<platform::Json>(platform::Json{{"device_model", "iPhone12,1"}});
  socket->PostInit();
  EXPECT_FALSE(Common::isPad);
  // The second record has no idfa, so the earlier "A-1" must be replaced by an empty string and
  // not kept.
  EXPECT_EQ(socket->_idfa, "");
  // Taking the record is local work; neither call may send a request.
  EXPECT_EQ(memory->Sent().size(), before);
}

}  // namespace
