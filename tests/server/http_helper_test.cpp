// Query text, value texts, the inverted method codes and answer kinds of HttpHelper.
#include <gtest/gtest.h>

#include "platform/node.h"
#include "server/HttpHelper.h"
#include "server_test_support.h"

namespace {

using platform::WebResponse;
using platform::WebResult;

// The first separator is "?", or "&" when the address already has a query, and an empty field list
// still leaves the "?". Encoding is by UTF-8 byte: a space becomes %20, not "+", and 红 becomes
// %E7%BA%A2, while the characters -._~ stay as they are.
TEST(HttpHelperQuery, JoinsFieldsInOrderAndPercentEncodesKeysAndValues) {
  using F = HttpHelper::Fields;
  const std::tuple<std::string, F, std::string> cases[] = {
      {"http://h/r/spaceRecord",
       F{{"user_id", std::string()}, {"space_id", 131}, {"report_type", 10}},
       "http://h/r/spaceRecord?user_id=&space_id=131&report_type=10"},
      {"http://h/r?k=1", F{{"a", 1}}, "http://h/r?k=1&a=1"},
      {"http://h/r", F{}, "http://h/r?"},
      {"http://h/r", F{{"x", std::string("a&b=c d/红")}}, "http://h/r?x=a%26b%3Dc%20d%2F%E7%BA%A2"},
      {"http://h/r", F{{"k y", std::string("-._~")}}, "http://h/r?k%20y=-._~"},
      // An empty last value keeps its "=": only separators are trimmed.
      {"http://h/r", F{{"a", 1}, {"target_stages", std::string()}},
       "http://h/r?a=1&target_stages="},
  };
  for (const auto& [url, fields, expected] : cases) {
    EXPECT_EQ(HttpHelper::QueryAddress(url, fields), expected);
  }
  F replaced{{"a", 1}, {"b", 2}};
  // Setting an existing key changes its value in place, so "a" still comes before "b" in the
  // query.
  replaced.Set("a", 3);
  EXPECT_EQ(HttpHelper::QueryAddress("u", replaced), "u?a=3&b=2");
}

// Floats are written in short decimal form: the float sum of 0.1 and 0.2 is about 0.30000001 but
// must be sent as "0.3", and 1234567 must not turn into exponent form. Bytes are taken over as
// characters.
TEST(HttpHelperQuery, ValuesAreSentAsPlainText) {
  const std::pair<HttpHelper::Value, std::string> cases[] = {
      {131, "131"},
      {-7, "-7"},
      {0.3f, "0.3"},
      {0.1f + 0.2f, "0.3"},
      {100.0f, "100"},
      {1.25f, "1.25"},
      {1234567.0f, "1234567"},
      {std::string("文本"), "文本"},
      {HttpHelper::Bytes{'a', 'b'}, "ab"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(HttpHelper::ValueText(value), text);
}

class HttpHelperRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    memory->SetResponder(
        [this](const platform::WebRequestOptions& o) -> std::optional<WebResponse> {
          // Read when a request arrives, not when the responder is set, so a test can switch to
          // unanswered requests after SetUp has run.
          if (hold) return std::nullopt;
          if (o.url.find("/fail") != std::string::npos) {
            return WebResponse{WebResult::HttpError, 503, "HTTP/1.1 503", "busy"};
          }
          return WebResponse{WebResult::Success, 200, "", "answer"};
        });
  }

  // Owned by the driver declared next, and so valid only as long as the driver. The order of these
  // two members matters, because the driver is built from this pointer.
  platform::MemoryWebClient* memory = new platform::MemoryWebClient;
  servertest::FrameDriver driver{std::unique_ptr<platform::WebClient>(memory)};
  platform::Node node{"owner"};
  platform::Behaviour& owner = node.Add<platform::Behaviour>();
  bool hold = false;
};

// The codes work the other way round from their names: POST sends a GET with the fields in the
// address, and GET sends a POST with the fields in the body. Callers depend on this, so swapping
// the codes would change the requests they send.
TEST_F(HttpHelperRequestTest, MethodCodesAreInvertedAndOtherCodesSendNothing) {
  const HttpHelper::Fields text{{"a", 1}, {"b", std::string("x y")}};
  HttpHelper::Request(owner, "http://h/q", HttpHelper::MethodType::POST, text, {}, {}, "TEXT");
  HttpHelper::Request(owner, "http://h/f", HttpHelper::MethodType::GET, text, {}, {}, "TEXT");
  // One field of bytes switches the request from an encoded body to form parts. The text field
  // beside it then travels as a non-binary part.
  HttpHelper::Request(
      owner, "http://h/m", HttpHelper::MethodType::GET,
      HttpHelper::Fields{{"name", std::string("v")}, {"file", HttpHelper::Bytes{1, 2}}}, {}, {},
      "TEXT");
  // The value 2 is neither method code, so this call sends nothing and three requests remain of
  // four calls.
  HttpHelper::Request(owner, "http://h/none", static_cast<HttpHelper::MethodType>(2), text, {}, {},
                      "TEXT");
  // Read without stepping a frame, so the requests must go out during the call to Request.
  const auto& sent = memory->Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].url, "http://h/q?a=1&b=x%20y");
  EXPECT_TRUE(sent[0].body.empty());
  EXPECT_EQ(sent[1].method, "POST");
  EXPECT_EQ(sent[1].url, "http://h/f");
  EXPECT_EQ(sent[1].body, "a=1&b=x%20y");
  ASSERT_EQ(sent[2].form.size(), 2u);
  EXPECT_EQ(sent[2].form[0].name, "name");
  EXPECT_FALSE(sent[2].form[0].binary);
  EXPECT_TRUE(sent[2].form[1].binary);
  EXPECT_EQ(sent[2].form[1].data, std::string("\x01\x02", 2));
}

TEST_F(HttpHelperRequestTest, AnswersComeAsTextBytesOrAnErrorText) {
  servertest::LogCapture log;
  std::vector<std::string> seen;
  auto onSuccess = [&](const HttpHelper::Answer& a) {
    seen.push_back(std::holds_alternative<std::string>(a)
                       ? "text:" + std::get<std::string>(a)
                       : "bytes:" + std::to_string(std::get<HttpHelper::Bytes>(a).size()));
  };
  auto onError = [&](const std::string& e) { seen.push_back("error:" + e); };
  const HttpHelper::Fields none;
  HttpHelper::Request(owner, "http://h/ok", HttpHelper::MethodType::POST, none, onSuccess, onError,
                      HttpHelper::DownloadHanlderType::kHttpTEXT);
  HttpHelper::Request(owner, "http://h/ok", HttpHelper::MethodType::POST, none, onSuccess, onError,
                      HttpHelper::DownloadHanlderType::kHttpBYTE);
  // "JSON" is no known answer kind. The request succeeds, yet neither callback is called and just
  // a log line tells of it, which is why three entries are expected below.
  HttpHelper::Request(owner, "http://h/ok", HttpHelper::MethodType::POST, none, onSuccess, onError,
                      "JSON");
  HttpHelper::Request(owner, "http://h/fail", HttpHelper::MethodType::POST, none, onSuccess,
                      onError, "TEXT");
  // Missing callbacks are skipped.
  HttpHelper::Request(owner, "http://h/fail", HttpHelper::MethodType::POST, none, {}, {}, "TEXT");
  HttpHelper::Request(owner, "http://h/ok", HttpHelper::MethodType::POST, none, {}, {}, "TEXT");
  // Waits for the routines as well as the client, because a finished request does not yet mean
  // that its routine has handed on the answer.
  driver.StepUntil([&] { return memory->InFlight() == 0 && platform::Routines::Count() == 0; }, 10);
  // The six bytes are the length of "answer". For the 503 the callback gets the error text, not
  // the body "busy".
  EXPECT_EQ(seen, (std::vector<std::string>{"text:answer", "bytes:6", "error:HTTP/1.1 503"}));
  EXPECT_TRUE(log.Has("不能这样..."));
  EXPECT_TRUE(log.Has("Request Error: HTTP/1.1 503"));
}

TEST_F(HttpHelperRequestTest, TheOwnersEndStopsTheRequest) {
  hold = true;
  bool called = false;
  HttpHelper::Request(
      owner, "http://h/ok", HttpHelper::MethodType::POST, {}, [&](const auto&) { called = true; },
      [&](const auto&) { called = true; }, "TEXT");
  driver.Step();
  EXPECT_EQ(memory->InFlight(), 1u);
  // The request is tied to its owner: once the node is destroyed, the next frame finds nothing in
  // flight. Callbacks may therefore refer to things that live as long as the owner.
  node.Destroy();
  driver.Step();
  EXPECT_EQ(memory->InFlight(), 0u);
  // There is no request left to complete, so a late answer has nowhere to go and neither callback
  // runs.
  EXPECT_FALSE(memory->CompleteOldest({WebResult::Success, 200, "", "late"}));
  EXPECT_FALSE(called);
}

}  // namespace
