// The request routine against a loopback server that misbehaves: silent, dropping,
// failing, or answering with broken envelopes; and the frame loop while requests hang.
#include <gtest/gtest.h>

#include "server/HTTPClient.h"
#include "server_test_support.h"
#include "support/loopback_server.h"

namespace {

using testsupport::LoopbackServer;
using Vantor::Server::HTTPClient;
using Vantor::Server::ServerRequestData;
using Vantor::Server::ServerRequestStatus;

// Runs the client's request code over real loopback connections, with frames stepped by hand. A
// test starts a request whose callback writes into locals, then steps the driver until the awaited
// state is reached. Send does this for a single request and returns what the callback delivered.
// The wheel test and the hanging-request test step for themselves, because they expect no callback
// at all or ten of them. Settings are installed before a test body runs and reset after it.
class NetworkFailureTest : public testing::Test {
 protected:
  void SetUp() override { servertest::InstallSettings(); }
  void TearDown() override { Vantor::Utils::Reset(); }

  // Both fields start empty, so a callback that never ran (no status) can be told from one that
  // ran without a text.
  struct Outcome {
    std::optional<ServerRequestStatus> status;
    std::optional<std::string> text;
  };

  // The callback writes to a local of this call by reference, so the routine has to answer before
  // Send returns; that is why frames are stepped here until a status is set.
  Outcome Send(const LoopbackServer& server) {
    Outcome outcome;
    platform::RoutineRunner::Shared().Run(HTTPClient::CreateRequestAndRetry(
        ServerRequestData{server.Url("/api/main/report/redbagDial"), "{}", {}},
        [&](ServerRequestStatus s, std::optional<std::string> t) {
          outcome.status = s;
          outcome.text = std::move(t);
        }));
    EXPECT_TRUE(driver.StepUntil([&] { return outcome.status.has_value(); }));
    return outcome;
  }

  servertest::FrameDriver driver{platform::MakeCurlWebClient()};
};

TEST_F(NetworkFailureTest, SlowDroppingAndFailingServersGiveNoText) {
  // Three transport failures map to NetworkError, a cut-off body under a 200 status line included.
  // A complete answer with status 500 is a different result, HttpError.
  const std::pair<LoopbackServer::Action, ServerRequestStatus> cases[] = {
      {{LoopbackServer::Action::Hang, ""}, ServerRequestStatus::NetworkError},
      {{LoopbackServer::Action::Drop, ""}, ServerRequestStatus::NetworkError},
      // Headers promise more body than arrives before the connection closes.
      {{LoopbackServer::Action::Reply, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\""},
       ServerRequestStatus::NetworkError},
      {LoopbackServer::Http(500, "internal error"), ServerRequestStatus::HttpError},
  };
  for (const auto& [action, expected] : cases) {
    // The handler gets its own copy of the action and returns it for whatever request arrives.
    LoopbackServer server([a = action](const std::string&) { return a; });
    const Outcome outcome = Send(server);
    EXPECT_EQ(outcome.status, expected) << action.kind;
    EXPECT_EQ(outcome.text, std::nullopt);
  }
}

TEST_F(NetworkFailureTest, BackslashesAreRemovedFromAnAnswer) {
  // In this raw string the backslashes are part of the body: two, one and four of them. All seven
  // disappear, quotes stay, and the resulting text is no longer valid JSON.
  LoopbackServer server(
      [](const std::string&) { return LoopbackServer::Http(200, R"({"msg":"a\\b\"c\\\\"})"); });
  const Outcome outcome = Send(server);
  EXPECT_EQ(outcome.status, ServerRequestStatus::Success);
  EXPECT_EQ(outcome.text, R"({"msg":"ab"c"})");
}

TEST_F(NetworkFailureTest, BrokenWheelEnvelopesGiveDataErrorsOrNoAnswerButNeverACrash) {
  const std::string table =
      R"([{"id":"1","index":"1","location":"1","price":"1","probability":"1"}])";
  const std::string good = servertest::AnswerEnvelope(table, "Qm3Vx8Lr2Tz6Np1K");
  auto padded = platform::Json::parse(good);
  // The envelope keeps its shape but carries a single cipher block. It decrypts to sixteen 'a'
  // bytes, and the last one, 97, cannot be a padding length for 16-byte blocks, so decryption has
  // to fail.
  padded["data"]["encrypt_data"] = platform::crypto::Base64Encode(
      platform::crypto::AesEcbEncrypt("Qm3Vx8Lr2Tz6Np1K", std::string(16, 'a')).substr(0, 16));
  // The cases break one layer at a time: empty body, no JSON, JSON cut in half, bad padding. In
  // the last case the envelope is intact but the table inside stops after 20 characters, at
  // "index":", and then the callback is not called.
  struct Case {
    std::string answer;
    std::optional<ServerRequestStatus> expected;  // none: no answer at all
  } cases[] = {
      {good, ServerRequestStatus::Success},
      {"", ServerRequestStatus::ServerResultDataError},
      {"<html>gateway</html>", ServerRequestStatus::ServerResultDataError},
      {good.substr(0, good.size() / 2), ServerRequestStatus::ServerResultDataError},
      {padded.dump(), ServerRequestStatus::ServerResultDataError},
      {servertest::AnswerEnvelope(table.substr(0, 20), "Qm3Vx8Lr2Tz6Np1K"), std::nullopt},
  };
  for (const Case& c : cases) {
    LoopbackServer server([&](const std::string&) { return LoopbackServer::Http(200, c.answer); });
    int calls = 0;
    std::optional<ServerRequestStatus> status;
    HTTPClient::RequestRedPackWheel(
        ServerRequestData{server.Url("/api/main/report/redbagDial"), "{}", {}},
        [&](ServerRequestStatus s, auto) {
          ++calls;
          status = s;
        });
    // Waits for the request and its routine to end instead of for a status, since the last case
    // never sets one.
    ASSERT_TRUE(driver.StepUntil(
        [&] { return driver.web().InFlight() == 0 && platform::Routines::Count() == 0; }));
    // Counting the calls also catches a callback that runs twice with the same status.
    EXPECT_EQ(calls, c.expected ? 1 : 0) << c.answer;
    EXPECT_EQ(status, c.expected) << c.answer;
  }
}

TEST_F(NetworkFailureTest, FramesKeepSteppingWhileTenRequestsHang) {
  LoopbackServer server([](const std::string&) {
    return LoopbackServer::Action{LoopbackServer::Action::Hang, ""};
  });
  std::vector<ServerRequestStatus> answers;
  for (int i = 0; i < 10; ++i) {
    platform::RoutineRunner::Shared().Run(HTTPClient::CreateRequestAndRetry(
        ServerRequestData{server.Url("/slow"), "{}", {}},
        [&](ServerRequestStatus s, std::optional<std::string>) { answers.push_back(s); }));
  }
  // Without any pause between frames: a poll that waited for the server would let the
  // three-second time-outs pass inside these frames.
  for (int i = 0; i < 300; ++i) driver.Step();
  EXPECT_EQ(driver.frames, 300);
  EXPECT_TRUE(answers.empty());
  // All ten are open at the same time, so none waits in a queue for another to finish.
  EXPECT_EQ(driver.web().InFlight(), 10u);

  // StepUntil now gives the time-outs room to pass; a hanging server ends as NetworkError for all
  // ten requests.
  ASSERT_TRUE(driver.StepUntil([&] { return answers.size() == 10; }));
  EXPECT_EQ(answers, std::vector<ServerRequestStatus>(10, ServerRequestStatus::NetworkError));
}

}  // namespace
