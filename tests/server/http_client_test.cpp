// Opening answer envelopes, the answers of the two exchanges, and the request routine on
// the in-memory web client.
#include <gtest/gtest.h>

#include "platform/crypto.h"
#include "server/HTTPClient.h"
#include "server_test_support.h"

namespace {

using platform::WebResponse;
using platform::WebResult;
using Vantor::Server::HTTPClient;
using Vantor::Server::ServerRequestData;
using Vantor::Server::ServerRequestStatus;
namespace crypto = platform::crypto;

// Sixteen characters, a valid AES key length. The answer brings its own key inside the envelope,
// so this need not match the key in the settings.
constexpr const char* kAnswerKey = "Qm3Vx8Lr2Tz6Np1K";

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override { servertest::InstallSettings(); }
  void TearDown() override { Vantor::Utils::Reset(); }
};

// JsonDecrypt reports failure by returning empty text and logging the reason. A caller therefore
// cannot tell a broken envelope from an empty answer by the result alone; the log line makes the
// difference.
TEST_F(HttpClientTest, JsonDecryptOpensAnAnswerAndTurnsEveryFailureIntoEmptyText) {
  const std::string payload = R"([{"id":"1"}])";
  EXPECT_EQ(HTTPClient::JsonDecrypt(servertest::AnswerEnvelope(payload, kAnswerKey)), payload);
  // A server may choose a 24 or 32 character key.
  EXPECT_EQ(HTTPClient::JsonDecrypt(servertest::AnswerEnvelope(payload, std::string(32, 'z'))),
            payload);

  const std::string good = servertest::AnswerEnvelope(payload, kAnswerKey);
  // Parses the good envelope afresh for each edit, so a row carries just its own fault and the
  // logged reason can be tied to it.
  auto edited = [&](const std::function<void(platform::Json&)>& edit) {
    platform::Json j = platform::Json::parse(good);
    edit(j);
    return j.dump();
  };
  // Kept as raw bytes, before Base64, so that a row below can cut it at a byte position.
  const std::string cipher = crypto::AesEcbEncrypt(kAnswerKey, payload);
  const auto otherKey = crypto::RsaPrivateKey::Generate(2048);
  const std::pair<std::string, std::string> failures[] = {
      {"{", "not valid JSON"},
      {"[1]", "not a JSON object"},
      {R"({"code":"success"})", "no \"data\""},
      {edited([](platform::Json& j) { j["data"] = "text"; }), "no \"data\""},
      {edited([](platform::Json& j) { j["data"].erase("encrypt_key"); }), "lacks"},
      {edited([](platform::Json& j) { j["data"]["encrypt_key"] = "@@"; }), "Base64"},
      {edited([](platform::Json& j) { j["data"]["encrypt_key"] = crypto::Base64Encode("short"); }),
       "wrong length"},
      {edited([&](platform::Json& j) {
         // The block is well-formed Base64 and has the right length, but it was made with an
         // unrelated private key. Opening it with the configured public key gives bytes without
         // valid padding, so this row gets past the length check that stops "short".
         j["data"]["encrypt_key"] = crypto::Base64Encode(otherKey.Sign(kAnswerKey));
       }),
       "padded"},
      {edited([&](platform::Json& j) {
         // The 12-character payload is padded to one block of 16 bytes; cutting 3 leaves 13, which
         // is not a multiple of the block size.
         j["data"]["encrypt_data"] = crypto::Base64Encode(cipher.substr(0, cipher.size() - 3));
       }),
       "truncated"},
      {edited([&](platform::Json& j) {
         // The first block of sixteen 'a' alone: its last byte is no valid padding.
         j["data"]["encrypt_data"] = crypto::Base64Encode(
             crypto::AesEcbEncrypt(kAnswerKey, std::string(16, 'a')).substr(0, 16));
       }),
       "wrongly padded"},
      {edited([](platform::Json& j) {
         // The RSA step succeeds here, and the 20-character key it yields is then refused by the
         // AES key check. That exception's message must end up in the log like the other reasons.
         j["data"]["encrypt_key"] =
             crypto::Base64Encode(servertest::DevPrivateKey().Sign(std::string(20, 'z')));
       }),
       "指定的密钥长度不明确。"},
  };
  for (const auto& [answer, reason] : failures) {
    // A new capture for each row, so that a line logged by an earlier row cannot satisfy the
    // checks.
    servertest::LogCapture log;
    EXPECT_EQ(HTTPClient::JsonDecrypt(answer), "") << reason;
    EXPECT_TRUE(log.Has("Vantor 数据解密错误:")) << reason;
    EXPECT_TRUE(log.Contains(reason)) << reason;
  }
  // An empty or missing answer gives the same empty result but is no decryption error, so nothing
  // may be logged.
  servertest::LogCapture quiet;
  EXPECT_EQ(HTTPClient::JsonDecrypt(""), "");
  EXPECT_EQ(HTTPClient::JsonDecrypt(std::nullopt), "");
  EXPECT_TRUE(quiet.lines.empty());
}

TEST_F(HttpClientTest, RedPackWheelAnswerFollowsItsRules) {
  using Rows = std::optional<std::vector<RedPackWheelServerData>>;
  // The counter is needed because a value-initialised status does not show whether the callback
  // ran. The unreadable tables below rely on it to prove that no answer came.
  struct Seen {
    int calls = 0;
    ServerRequestStatus status{};
    Rows rows;
  };
  // Reads the result as soon as the handler returns, so the handler must call back before
  // returning. The callback refers to a local variable and must not be kept for later.
  auto run = [](ServerRequestStatus status, std::optional<std::string> text) {
    Seen seen;
    HTTPClient::HandleRedPackWheelAnswer(status, text, [&](ServerRequestStatus s, Rows rows) {
      ++seen.calls;
      seen.status = s;
      seen.rows = std::move(rows);
    });
    return seen;
  };
  EXPECT_EQ(run(ServerRequestStatus::HttpError, std::nullopt).status,
            ServerRequestStatus::HttpError);
  EXPECT_EQ(run(ServerRequestStatus::NetworkError, std::nullopt).status,
            ServerRequestStatus::NetworkError);
  // A successful request without text is a ServerError, while empty text or text that is no
  // envelope is a ServerResultDataError.
  EXPECT_EQ(run(ServerRequestStatus::Success, std::nullopt).status,
            ServerRequestStatus::ServerError);
  EXPECT_EQ(run(ServerRequestStatus::Success, "").status,
            ServerRequestStatus::ServerResultDataError);
  EXPECT_EQ(run(ServerRequestStatus::Success, "not an envelope").status,
            ServerRequestStatus::ServerResultDataError);

  // The second row mixes JSON numbers and strings on purpose. Numbers become text, so 2 is read as
  // "2" and 0.25 as "0.25". The "dynamic" field may be absent and then stays without a value, as
  // in the first row.
  const std::string table =
      R"([{"id":"1","index":"1","location":"1","price":"0.3","probability":"0.5"},)"
      R"({"id":2,"index":1,"location":8,"price":0,"probability":0.25,"dynamic":"1"}])";
  const Seen ok = run(ServerRequestStatus::Success, servertest::AnswerEnvelope(table, kAnswerKey));
  ASSERT_EQ(ok.status, ServerRequestStatus::Success);
  ASSERT_TRUE(ok.rows.has_value());
  ASSERT_EQ(ok.rows->size(), 2u);
  EXPECT_EQ((*ok.rows)[0].price, "0.3");
  EXPECT_FALSE((*ok.rows)[0].dynamic.has_value());
  EXPECT_EQ((*ok.rows)[1].id, "2");
  EXPECT_EQ((*ok.rows)[1].location, "8");
  EXPECT_EQ((*ok.rows)[1].probability, "0.25");
  EXPECT_EQ((*ok.rows)[1].dynamic, "1");

  // Readable envelope, unreadable table: logged, and no answer at all.
  for (const char* bad : {"{", "null", R"({"a":1})", "[1]", R"([{"price":[1]}])"}) {
    servertest::LogCapture log;
    // Zero calls is the expected outcome: the envelope opens, but the text inside is no array of
    // rows with plain values. A caller that waits for the callback hears nothing in this case, not
    // even an error status.
    EXPECT_EQ(run(ServerRequestStatus::Success, servertest::AnswerEnvelope(bad, kAnswerKey)).calls,
              0)
        << bad;
    EXPECT_TRUE(log.Has("Vantor 错误:")) << bad;
    EXPECT_TRUE(log.Has("Vantor 拼接:{\"data\":")) << bad;
  }
}

TEST_F(HttpClientTest, CashingAnswerIsReadUnencrypted) {
  using Result = std::optional<RedPackCashingResultData>;
  auto run = [](ServerRequestStatus status, std::optional<std::string> text) {
    // Starts as Unknown, which no check below expects, so a handler that never calls back cannot
    // pass for a correct one.
    std::pair<ServerRequestStatus, Result> seen{ServerRequestStatus::Unknown, std::nullopt};
    HTTPClient::HandleWeChatCashingAnswer(status, text, [&](ServerRequestStatus s, Result r) {
      seen = {s, std::move(r)};
    });
    return seen;
  };
  EXPECT_EQ(run(ServerRequestStatus::HttpError, std::nullopt).first,
            ServerRequestStatus::HttpError);
  EXPECT_EQ(run(ServerRequestStatus::Success, std::nullopt).first,
            ServerRequestStatus::ServerError);
  EXPECT_EQ(run(ServerRequestStatus::Success, "").first,
            ServerRequestStatus::ServerResultDataError);
  EXPECT_EQ(run(ServerRequestStatus::Success, "<html>").first,
            ServerRequestStatus::ServerResultDataError);

  // The code is turned to upper case, "success" to "SUCCESS", and the message is passed on as it
  // is. A refusal takes the same path and also arrives as a result, so callers have to look at
  // err_code.
  const auto paid = run(ServerRequestStatus::Success, R"({"code":"success","msg":"提现成功"})");
  ASSERT_TRUE(paid.second);
  EXPECT_EQ(paid.second->err_code, "SUCCESS");
  EXPECT_EQ(paid.second->err_code_des, "提现成功");
  const auto refused =
      run(ServerRequestStatus::Success, R"({"code":"error","msg":"超过提现额度"})");
  ASSERT_TRUE(refused.second);
  EXPECT_EQ(refused.second->err_code, "ERROR");
  EXPECT_EQ(refused.second->err_code_des, "超过提现额度");
}

class RequestRoutineTest : public HttpClientTest {
 protected:
  // The driver's unique_ptr on the next line takes ownership, so this pointer must not be deleted
  // and is valid only while the client lives. It has to be declared before the driver, since
  // members are initialised in order of declaration.
  platform::MemoryWebClient* memory = new platform::MemoryWebClient;
  servertest::FrameDriver driver{std::unique_ptr<platform::WebClient>(memory)};
};

TEST_F(RequestRoutineTest, SendsOneJsonPostAndStripsBackslashesFromTheAnswer) {
  // In this raw string the value holds x, two backslashes, y, a backslash, a quote and z. Removing
  // the three backslashes leaves xy"z, so the text given to the callback is no longer valid JSON.
  memory->SetResponder([](const platform::WebRequestOptions&) -> std::optional<WebResponse> {
    return WebResponse{WebResult::Success, 200, "", R"({"a":"x\\y\"z"})"};
  });
  servertest::LogCapture log;
  std::optional<std::string> text;
  int calls = 0;
  platform::RoutineRunner::Shared().Run(HTTPClient::CreateRequestAndRetry(
      ServerRequestData{"http://h/api/main/report/redbagDial", R"({"k":1})", {}},
      [&](ServerRequestStatus status, std::optional<std::string> t) {
        ++calls;
        EXPECT_EQ(status, ServerRequestStatus::Success);
        text = std::move(t);
      }));
  ASSERT_TRUE(driver.StepUntil([&] { return calls > 0; }, 10));
  EXPECT_EQ(text, R"({"a":"xy"z"})");
  ASSERT_EQ(memory->Sent().size(), 1u);
  const platform::WebRequestOptions& sent = memory->Sent()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "http://h/api/main/report/redbagDial");
  EXPECT_EQ(sent.body, R"({"k":1})");
  EXPECT_EQ(sent.headers, (std::vector<std::pair<std::string, std::string>>{
                              {"Content-Type", "application/json;charset=utf-8"}}));
  EXPECT_EQ(sent.totalTimeout, std::chrono::seconds(3));
  EXPECT_TRUE(log.Has("Vantor 发送的:{\"k\":1}"));
  EXPECT_TRUE(log.Has("Vantor RestClient - Request\nUrl: http://h/api/main/report/redbagDial"));
  // The log shows the answer after the backslashes were removed, the same text that the callback
  // gets.
  EXPECT_TRUE(log.Has("Vantor 请求的data:{\"a\":\"xy\"z\"}"));
  // More frames after the answer must not bring a second callback.
  for (int i = 0; i < 5; ++i) driver.Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(RequestRoutineTest, FailuresMapToNetworkAndHttpErrorsWithoutText) {
  // HttpError keeps its own status, and the other failures listed become NetworkError. That
  // includes DataError, although its response code is 200.
  const std::pair<WebResponse, ServerRequestStatus> cases[] = {
      {{WebResult::HttpError, 500, "HTTP/1.1 500", "oops"}, ServerRequestStatus::HttpError},
      {{WebResult::HttpError, 404, "HTTP/1.1 404", ""}, ServerRequestStatus::HttpError},
      {{WebResult::NetworkError, 0, "Timeout was reached", ""}, ServerRequestStatus::NetworkError},
      {{WebResult::DataError, 200, "answer larger than 1048576 bytes", ""},
       ServerRequestStatus::NetworkError},
  };
  for (const auto& [response, expected] : cases) {
    // The responder stays in the client after this statement, so it holds its own copy of the
    // response instead of referring to the loop's binding.
    memory->SetResponder(
        [r = response](const platform::WebRequestOptions&) -> std::optional<WebResponse> {
          return r;
        });
    servertest::LogCapture log;
    std::optional<ServerRequestStatus> status;
    // Starts with a value, so that finding none afterwards proves the callback passed none. The
    // body "oops" of the 500 answer must not get through.
    std::optional<std::string> text = "unset";
    platform::RoutineRunner::Shared().Run(
        HTTPClient::CreateRequestAndRetry(ServerRequestData{"http://h/x", "{}", {}},
                                          [&](ServerRequestStatus s, std::optional<std::string> t) {
                                            status = s;
                                            text = std::move(t);
                                          }));
    ASSERT_TRUE(driver.StepUntil([&] { return status.has_value(); }, 10));
    EXPECT_EQ(*status, expected) << response.error;
    EXPECT_EQ(text, std::nullopt);
    // The log names the mapped kind, not the client's own result: the DataError row is logged as
    // NetworkError with code 200 and its error text.
    const std::string kind =
        expected == ServerRequestStatus::HttpError ? "HttpError" : "NetworkError";
    EXPECT_TRUE(log.Has("Vantor Url: http://h/x\n" + kind + "\nCode: " +
                        std::to_string(response.responseCode) + "\nError: " + response.error));
  }
}

TEST_F(RequestRoutineTest, NoNetworkAnswersAtOnceAndStoppingTheRoutineAbortsTheRequest) {
  driver.web().SetReachabilityOverride(false);
  std::optional<ServerRequestStatus> status;
  platform::RoutineRunner::Shared().Run(HTTPClient::CreateRequestAndRetry(
      ServerRequestData{"http://h/x", "{}", {}},
      [&](ServerRequestStatus s, std::optional<std::string>) { status = s; }));
  // Checked without stepping a frame: with no network the callback runs inside Run itself, and
  // nothing is sent. Callers must be ready for an answer before Run has returned.
  EXPECT_EQ(status, ServerRequestStatus::NetworkError);
  EXPECT_TRUE(memory->Sent().empty());

  driver.web().SetReachabilityOverride(true);
  // No response from the responder leaves the request in flight, which gives the test time to stop
  // the routine.
  memory->SetResponder([](const platform::WebRequestOptions&) -> std::optional<WebResponse> {
    return std::nullopt;
  });
  bool called = false;
  const platform::RoutineHandle handle =
      platform::RoutineRunner::Shared().Run(HTTPClient::CreateRequestAndRetry(
          ServerRequestData{"http://h/x", "{}", {}},
          [&](ServerRequestStatus, std::optional<std::string>) { called = true; }));
  driver.Step();
  EXPECT_EQ(memory->InFlight(), 1u);
  // Stopping the routine also drops its web request, and the callback is not told. Code that stops
  // a routine must not wait for its answer.
  platform::RoutineRunner::Shared().Stop(handle);
  driver.Step();
  EXPECT_EQ(memory->InFlight(), 0u);
  EXPECT_FALSE(called);
  // A routine without a body is refused with an exception instead of being ignored.
  EXPECT_THROW(platform::RoutineRunner::Shared().Run(platform::Routine{}), std::invalid_argument);
}

}  // namespace
