// The web-request piece: the in-memory twin, and the curl backend against a loopback server
// (answers, HTTP errors, dropped and silent connections, bounded answers, bodies, headers).
#include "platform/web_request.h"

#include <gtest/gtest.h>

#include "support/loopback_server.h"

namespace {

using platform::WebRequestOptions;
using platform::WebResponse;
using platform::WebResult;
using testsupport::LoopbackServer;

// Polls until the request ends; bounded so that a broken backend fails instead of hanging.
void PollUntilDone(platform::WebClient& web, const platform::WebRequest& request) {
  // If every wait lasts its full 5 ms, the bound comes to about 100 s.
  for (int i = 0; i < 20000 && !request.IsDone(); ++i) {
    web.Poll();
    // Asked again after Poll, so a request that has just ended does not cost another wait.
    if (!request.IsDone()) web.Wait(std::chrono::milliseconds(5));
  }
}

TEST(MemoryWebClient, AnswersArriveInPollAndAbortedRequestsStaySilent) {
  platform::MemoryWebClient web;
  int calls = 0;
  // With no responder set, a request fails with a network error, but only in Poll: Send returns
  // before the callback has run.
  auto failing = web.Send({}, [&](const WebResponse& r) {
    ++calls;
    EXPECT_EQ(r.result, WebResult::NetworkError);
  });
  EXPECT_FALSE(failing->IsDone());
  web.Poll();
  EXPECT_EQ(calls, 1);

  web.SetResponder([](const WebRequestOptions& o) -> std::optional<WebResponse> {
    // An empty optional leaves the request in flight until the test completes or aborts it.
    if (o.url == "held") return std::nullopt;
    return WebResponse{WebResult::Success, 200, "", "body of " + o.url};
  });
  std::string seen;
  // The returned handle is dropped here, yet the answer still arrives: the caller need not keep it
  // for the callback to run.
  web.Send({.url = "a"}, [&](const WebResponse& r) { seen = r.body; });
  auto held = web.Send({.url = "held"}, [&](const WebResponse&) { ++calls; });
  auto aborted = web.Send({.url = "held"}, [&](const WebResponse&) { ++calls; });
  aborted->Abort();
  web.Poll();
  EXPECT_EQ(seen, "body of a");
  EXPECT_FALSE(held->IsDone());
  // Only "held" is left; the aborted request no longer counts.
  EXPECT_EQ(web.InFlight(), 1u);
  EXPECT_TRUE(web.CompleteOldest({WebResult::HttpError, 500, "HTTP/1.1 500", ""}));
  EXPECT_EQ(held->Response().result, WebResult::HttpError);
  // One call from the failed request and one from the held one. The aborted request would have
  // made it three.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(aborted->Response().error, "aborted");
  // Sent keeps requests however they ended, including the failed and the aborted one.
  EXPECT_EQ(web.Sent().size(), 4u);
}

TEST(MemoryWebClient, ReachabilityOverrideWins) {
  platform::MemoryWebClient web;
  web.SetReachable(false);
  EXPECT_FALSE(web.IsReachable());
  web.SetReachabilityOverride(true);
  EXPECT_TRUE(web.IsReachable());
}

class CurlWebClientTest : public testing::Test {
 protected:
  std::unique_ptr<platform::WebClient> web = platform::MakeCurlWebClient();

  // Sends one request and blocks until it ends. The answer is taken from the callback, so a
  // request that ends without calling back fails the expectation and yields a default response.
  WebResponse Run(WebRequestOptions options) {
    std::optional<WebResponse> seen;
    auto request = web->Send(std::move(options), [&](const WebResponse& r) { seen = r; });
    PollUntilDone(*web, *request);
    EXPECT_TRUE(seen.has_value());
    return seen.value_or(WebResponse{});
  }
};

TEST_F(CurlWebClientTest, ClassifiesAnswersFailuresAndOversizedAnswers) {
  LoopbackServer server([](const std::string& request) {
    if (request.starts_with("GET /ok")) return LoopbackServer::Http(200, "fine");
    if (request.starts_with("GET /fail")) return LoopbackServer::Http(500, "broken");
    if (request.starts_with("GET /big")) return LoopbackServer::Http(200, std::string(5000, 'x'));
    // Begins with the PNG signature, which is what lets it pass as an image where the plain "fine"
    // does not.
    if (request.starts_with("GET /png")) return LoopbackServer::Http(200, "\x89PNG\r\n\x1a\nrest");
    return LoopbackServer::Action{LoopbackServer::Action::Drop, ""};
  });
  // An answer that is too long (5000 bytes against a limit of 1024) or not the expected image is a
  // DataError that keeps its code 200, because the server did answer. A dropped connection never
  // delivers a status, so its code is 0.
  struct Case {
    std::string path;
    std::size_t limit;
    bool image;
    WebResult result;
    long code;
  } cases[] = {
      {"/ok", 1024, false, WebResult::Success, 200},
      {"/fail", 1024, false, WebResult::HttpError, 500},
      {"/big", 1024, false, WebResult::DataError, 200},
      {"/ok", 1024, true, WebResult::DataError, 200},
      {"/png", 1024, true, WebResult::Success, 200},
      {"/drop", 1024, false, WebResult::NetworkError, 0},
  };
  for (const Case& c : cases) {
    const WebResponse r =
        Run({.url = server.Url(c.path), .maxAnswerBytes = c.limit, .expectImage = c.image});
    EXPECT_EQ(r.result, c.result) << c.path << " " << r.error;
    EXPECT_EQ(r.responseCode, c.code) << c.path;
    // The error text is empty exactly when the result is Success.
    EXPECT_EQ(r.error.empty(), c.result == WebResult::Success) << c.path;
  }
  EXPECT_EQ(Run({.url = server.Url("/ok")}).body, "fine");
  // For an HTTP error the text is the status line, not the body "broken".
  EXPECT_EQ(Run({.url = server.Url("/fail")}).error, "HTTP/1.1 500");
}

TEST_F(CurlWebClientTest, PostsRawBodiesFormsAndHeaders) {
  LoopbackServer server([](const std::string&) { return LoopbackServer::Http(200, "ok"); });
  Run({.method = "POST",
       .url = server.Url("/raw"),
       .headers = {{"Content-Type", "application/json;charset=utf-8"}},
       .body = R"({"a":"红包"})"});
  // The flag at the end of a form field marks the blob as a file part, which is sent with a
  // filename. Its length is given explicitly, so the bytes are taken by count.
  Run({.method = "POST",
       .url = server.Url("/form"),
       .form = {{"name", "value", false}, {"blob", std::string("\x01\x02", 2), true}}});
  const auto requests = server.Requests();
  // An ASSERT, because the checks below index both entries. Their order is fixed, since Run waits
  // for the first request to end before the second is sent.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].starts_with("POST /raw HTTP/1.1"));
  EXPECT_NE(requests[0].find("Content-Type: application/json;charset=utf-8"), std::string::npos);
  EXPECT_TRUE(requests[0].ends_with(R"({"a":"红包"})"));
  // Only fragments are compared, as the multipart boundary differs from request to request.
  EXPECT_NE(requests[1].find("multipart/form-data"), std::string::npos);
  EXPECT_NE(requests[1].find("name=\"blob\"; filename="), std::string::npos);
  // The blank line directly after the name shows that the plain field carries no filename or other
  // part header.
  EXPECT_NE(requests[1].find("name=\"name\"\r\n\r\nvalue"), std::string::npos);
}

TEST_F(CurlWebClientTest, SilentServerEndsInATimeOutAndRefusedPortsAreNetworkErrors) {
  LoopbackServer server([](const std::string&) {
    return LoopbackServer::Action{LoopbackServer::Action::Hang, ""};
  });
  // The server takes the request and never answers, so only the total timeout of 300 ms can end
  // it.
  const WebResponse silent =
      Run({.url = server.Url("/slow"), .totalTimeout = std::chrono::milliseconds(300)});
  EXPECT_EQ(silent.result, WebResult::NetworkError);
  EXPECT_EQ(silent.responseCode, 0);

  // A port that was just free: nothing listens on it.
  int port = 0;
  {
    // The temporary server is destroyed at the end of this statement; only its port number
    // outlives it.
    port = LoopbackServer([](const std::string&) { return LoopbackServer::Action{}; }).port();
  }
  EXPECT_EQ(Run({.url = "http://127.0.0.1:" + std::to_string(port) + "/"}).result,
            WebResult::NetworkError);
  // An unsupported scheme, and the PUT below, are reported through the callback like a failed
  // connection, so callers need no separate error path.
  EXPECT_EQ(Run({.url = "ftp://127.0.0.1/"}).result, WebResult::NetworkError);
  EXPECT_EQ(Run({.method = "PUT", .url = server.Url("/")}).result, WebResult::NetworkError);
}

TEST_F(CurlWebClientTest, AbortStopsARunningTransferWithoutItsCompletion) {
  LoopbackServer server([](const std::string&) {
    return LoopbackServer::Action{LoopbackServer::Action::Hang, ""};
  });
  bool called = false;
  auto request = web->Send({.url = server.Url("/")}, [&](const WebResponse&) { called = true; });
  // Enough polls to get the transfer going. It cannot finish by itself, since the server hangs.
  for (int i = 0; i < 10; ++i) web->Poll();
  EXPECT_EQ(web->InFlight(), 1u);
  request->Abort();
  // Abort takes the request out at once, without waiting for a Poll.
  EXPECT_EQ(web->InFlight(), 0u);
  // One more Poll, which would deliver a completion if the abort had left one queued.
  web->Poll();
  EXPECT_FALSE(called);
  EXPECT_EQ(request->Response().result, WebResult::NetworkError);
}

}  // namespace
