// The report server's request-head parser: what it takes, and what it refuses with which
// status before any handler sees it.
#include "http/request_parser.h"

#include <gtest/gtest.h>

namespace {

using reportd::ParseRequestHead;
using reportd::RequestHead;
using reportd::RequestLimits;
using Status = RequestHead::Status;

// Feeds request heads as text to ParseRequestHead and checks its three outcomes: a complete head
// with the request's parts, an incomplete one that needs more bytes, and a refusal with an HTTP
// status. The parser gets the text received so far and the limits, and reports head and body sizes
// separately, so a caller knows where the body starts and how long it will be.
TEST(RequestParser, TakesACompleteHeadWithItsQueryHeadersAndKeepAlive) {
  const std::string text =
      "POST /api/main/Repay/wxqiye?a=1&b=%20 HTTP/1.1\r\nHost: x\r\nContent-Length:  5 \r\n"
      "X-Mixed-Case: Value\r\n\r\nhello";
  const RequestHead head = ParseRequestHead(text, {});
  ASSERT_EQ(head.status, Status::Complete);
  EXPECT_EQ(head.request.method, "POST");
  EXPECT_EQ(head.request.path, "/api/main/Repay/wxqiye");
  EXPECT_EQ(head.request.query, "a=1&b=%20");
  // The query is kept as it was sent; decoding happens when a parameter is asked for, so "%20"
  // becomes a space here.
  EXPECT_EQ(head.request.Param("b"), " ");
  EXPECT_EQ(head.request.Header("x-mixed-case"), "Value");
  // The head includes its closing empty line, so the rest is exactly the five bytes of "hello".
  EXPECT_EQ(head.headBytes, text.size() - 5);
  EXPECT_EQ(head.bodyBytes, 5u);
  EXPECT_TRUE(head.request.keepAlive);
  EXPECT_FALSE(head.expectContinue);
}

// HTTP/1.1 stays open unless "close" is among the listed options, and HTTP/1.0 closes unless
// "keep-alive" is given. Case does not matter.
TEST(RequestParser, KeepAliveFollowsTheVersionAndTheConnectionHeader) {
  const struct {
    const char* text;
    bool keepAlive;
  } cases[] = {
      {"GET / HTTP/1.1\r\n\r\n", true},
      {"GET / HTTP/1.1\r\nConnection: Close\r\n\r\n", false},
      {"GET / HTTP/1.1\r\nConnection: keep-alive, close\r\n\r\n", false},
      {"GET / HTTP/1.0\r\n\r\n", false},
      {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
  };
  for (const auto& c : cases) {
    const RequestHead head = ParseRequestHead(c.text, {});
    ASSERT_EQ(head.status, Status::Complete) << c.text;
    EXPECT_EQ(head.request.keepAlive, c.keepAlive) << c.text;
  }
}

TEST(RequestParser, WaitsForTheEndOfTheHeadAndAsksForTheBodyWhenExpected) {
  EXPECT_EQ(ParseRequestHead("GET / HTTP/1.1\r\nHost: x\r\n", {}).status, Status::Incomplete);
  EXPECT_EQ(ParseRequestHead("", {}).status, Status::Incomplete);
  // The head is complete although none of the 9 body bytes are there: a client that expects
  // 100-continue may hold them back until it is told to go on.
  const RequestHead head =
      ParseRequestHead("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 9\r\n\r\n", {});
  ASSERT_EQ(head.status, Status::Complete);
  EXPECT_TRUE(head.expectContinue);
}

TEST(RequestParser, RefusesWhatItDoesNotSpeakOrWhatIsTooLarge) {
  // Small limits let short cases cross them: four headers against 3, a length of 101 against 100,
  // and a path of over 300 bytes against 200. A length with too many digits for a number is
  // malformed, 400, and not too large, 413.
  RequestLimits limits;
  limits.maxHeadBytes = 200;
  limits.maxHeaders = 3;
  limits.maxBodyBytes = 100;
  const struct {
    std::string text;
    int status;
  } cases[] = {
      {"garbage\r\n\r\n", 400},
      {"GET noslash HTTP/1.1\r\n\r\n", 400},
      {"GET /a b HTTP/1.1\r\n\r\n", 400},
      {"GE(T / HTTP/1.1\r\n\r\n", 400},
      {"GET / HTTP/2.0\r\n\r\n", 505},
      {"GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n folded: x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nX: a\x01z\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
      {"POST / HTTP/1.1\r\nExpect: something\r\n\r\n", 417},
      {"GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", 431},
      {"GET /" + std::string(300, 'a') + " HTTP/1.1\r\n\r\n", 431},
      // Too long before the head even ends: refused without waiting for the rest.
      {"GET /" + std::string(300, 'a'), 431},
  };
  for (const auto& c : cases) {
    const RequestHead head = ParseRequestHead(c.text, limits);
    EXPECT_EQ(head.status, Status::Refused) << c.text;
    EXPECT_EQ(head.refusal, c.status) << c.text;
  }
  // Equal repeated lengths are one length.
  EXPECT_EQ(
      ParseRequestHead("POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n", limits)
          .bodyBytes,
      5u);
}

}  // namespace
