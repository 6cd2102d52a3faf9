// Cash-outs against a real zorvik-reportd: a request id is paid at most once, the status
// query settles an exchange whose answer was lost, and the limit of an open id holds when
// many cash-outs for it arrive at once.
#include <gtest/gtest.h>

#include <thread>

#include "loopback_post.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "reportd_process.h"
#include "server/HTTPClient.h"
#include "server_test_support.h"

namespace {

using Vantor::Server::HTTPClient;

constexpr const char* kCashOut = "/api/main/Repay/wxqiye";
constexpr const char* kStatus = "/api/main/Repay/wxqiye/status";

std::string NewRequestId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const char c : platform::crypto::RandomBytes(16)) {
    id += kHex[static_cast<unsigned char>(c) >> 4];
    id += kHex[static_cast<unsigned char>(c) & 15];
  }
  return id;
}

// The envelope of a cash-out as the game builds it; no "request_id" when `requestId` is empty.
std::string CashOutBody(const std::string& openid, const std::string& amount,
                        const std::string& requestId) {
  platform::OrderedJson body = {{"app_id", "wx0000000000000000"},
                                {"openid", openid},
                                {"amount", amount},
                                {"desc", "Zorvik红包"},
                                {"user_id", "zv7001"}};
  if (!requestId.empty()) body["request_id"] = requestId;
  return HTTPClient::JsonEncrypt(body.dump());
}

std::string StatusBody(const std::string& openid, const std::string& requestId) {
  return HTTPClient::JsonEncrypt(
      platform::OrderedJson{{"openid", openid}, {"request_id", requestId}}.dump());
}

class ReportdCashoutTest : public testing::Test {
 protected:
  ReportdCashoutTest() : server({"--cashing-limit", "10"}) { servertest::InstallSettings(); }
  ~ReportdCashoutTest() override { Vantor::Utils::Reset(); }

  // {code, msg} of a cash-out answer.
  std::pair<std::string, std::string> CashOut(const std::string& openid, const std::string& amount,
                                              const std::string& requestId) {
    const auto answer =
        servertest::LoopbackPost(server.base(), kCashOut, CashOutBody(openid, amount, requestId));
    EXPECT_EQ(answer.status, 200) << answer.body;
    const auto json = platform::Json::parse(answer.body, nullptr, false);
    if (!json.is_object()) return {};
    return {json.value("code", ""), json.value("msg", "")};
  }

  std::string State(const std::string& openid, const std::string& requestId) {
    const auto answer =
        servertest::LoopbackPost(server.base(), kStatus, StatusBody(openid, requestId));
    EXPECT_EQ(answer.status, 200) << answer.body;
    const auto json = platform::Json::parse(answer.body, nullptr, false);
    if (!json.is_object() || json.value("code", "") != "success") return "error: " + answer.body;
    return json["data"].value("state", "");
  }

  std::int64_t PaidFen(const std::string& openid) {
    std::int64_t fen = 0;
    for (const auto& row : server.Dump("cashouts")) {
      if (row["openid"] == openid && row["result"] == "paid") fen += row["amount_fen"].get<int>();
    }
    return fen;
  }

  servertest::ReportdProcess server;
};

const std::pair<std::string, std::string> kPaid{"success", "提现成功"};
const std::pair<std::string, std::string> kOverLimit{"error", "超过提现额度"};

TEST_F(ReportdCashoutTest, ARequestIdIsPaidOnceAndAnswersAsItDidFirst) {
  const std::string first = NewRequestId();
  EXPECT_EQ(CashOut("local_1", "5", first), kPaid);
  EXPECT_EQ(CashOut("local_1", "5", first), kPaid);
  // Even a changed amount under the same id pays nothing more.
  EXPECT_EQ(CashOut("local_1", "1", first), kPaid);
  EXPECT_EQ(PaidFen("local_1"), 500);

  const std::string refused = NewRequestId();
  EXPECT_EQ(CashOut("local_1", "6", refused), kOverLimit);
  // Room made by nothing: the refused id stays refused even for an amount that would fit.
  EXPECT_EQ(CashOut("local_1", "1", refused), kOverLimit);
  EXPECT_EQ(server.Dump("cashouts").size(), 2u);

  // Without a request id every request is a new cash-out, as before.
  EXPECT_EQ(CashOut("local_1", "2", ""), kPaid);
  EXPECT_EQ(CashOut("local_1", "2", ""), kPaid);
  EXPECT_EQ(CashOut("local_1", "2", ""), kOverLimit);
  EXPECT_EQ(PaidFen("local_1"), 900);
}

TEST_F(ReportdCashoutTest, StatusSettlesPaidRefusedAndUnknownRequests) {
  const std::string paid = NewRequestId();
  const std::string refused = NewRequestId();
  const std::string lost = NewRequestId();
  EXPECT_EQ(CashOut("local_2", "10", paid), kPaid);
  EXPECT_EQ(CashOut("local_2", "0.3", refused), kOverLimit);
  EXPECT_EQ(State("local_2", paid), "paid");
  EXPECT_EQ(State("local_2", refused), "refused");
  // The game refunds on "unknown": the request arriving after it must not pay.
  EXPECT_EQ(State("local_2", lost), "unknown");
  EXPECT_EQ(CashOut("local_3", "0.3", lost),
            (std::pair<std::string, std::string>{"error", "提现已取消"}));
  EXPECT_EQ(State("local_2", lost), "refused");
  EXPECT_EQ(PaidFen("local_3"), 0);
}

TEST_F(ReportdCashoutTest, MalformedRequestIdsAreRefusedWithoutRecording) {
  const std::string ids[] = {"", "ABCDEF0123456789ABCDEF0123456789", "12345", std::string(33, 'a')};
  for (const std::string& id : ids) {
    platform::OrderedJson body = {{"app_id", "wx"}, {"openid", "local_4"}, {"amount", "0.3"},
                                  {"desc", "d"},    {"user_id", "u"},      {"request_id", id}};
    const auto answer =
        servertest::LoopbackPost(server.base(), kCashOut, HTTPClient::JsonEncrypt(body.dump()));
    EXPECT_NE(answer.body.find("提现参数错误"), std::string::npos) << id;
    EXPECT_NE(State("local_4", id).find("查询参数错误"), std::string::npos) << id;
  }
  EXPECT_TRUE(server.Dump("cashouts").empty());
}

// Runs `count` requests at once, each on its own connection.
std::vector<servertest::PostAnswer> AllAtOnce(const std::string& base,
                                              const std::vector<std::string>& bodies) {
  std::vector<servertest::PostAnswer> answers(bodies.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    threads.emplace_back(
        [&, i] { answers[i] = servertest::LoopbackPost(base, kCashOut, bodies[i]); });
  }
  for (auto& t : threads) t.join();
  return answers;
}

TEST_F(ReportdCashoutTest, ConcurrentCashOutsNeverPassTheLimit) {
  std::vector<std::string> bodies;
  for (int i = 0; i < 50; ++i) bodies.push_back(CashOutBody("local_5", "0.3", NewRequestId()));
  int successes = 0;
  for (const auto& answer : AllAtOnce(server.base(), bodies)) {
    EXPECT_EQ(answer.status, 200) << answer.body;
    successes += answer.body.find("\"success\"") != std::string::npos ? 1 : 0;
  }
  // 10 yuan holds 33 cash-outs of 0.3, and every one of them is paid.
  EXPECT_EQ(successes, 33);
  EXPECT_EQ(PaidFen("local_5"), 990);
  EXPECT_EQ(server.Dump("cashouts").size(), 50u);
}

TEST_F(ReportdCashoutTest, OneRequestIdSentManyTimesAtOncePaysOnce) {
  const std::vector<std::string> bodies(20, CashOutBody("local_6", "1", NewRequestId()));
  for (const auto& answer : AllAtOnce(server.base(), bodies)) {
    EXPECT_NE(answer.body.find("提现成功"), std::string::npos) << answer.body;
  }
  EXPECT_EQ(PaidFen("local_6"), 100);
  EXPECT_EQ(server.Dump("cashouts").size(), 1u);
}

}  // namespace
