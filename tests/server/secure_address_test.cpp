// Which addresses may carry a cash-out or a login: https:// anywhere, http:// only on
// loopback.
#include <gtest/gtest.h>

#include "server/SecureAddress.h"

namespace {

TEST(SecureAddressTest, HttpsAnywhereHttpOnlyOnLoopback) {
  const std::pair<const char*, bool> cases[] = {
      {"https://pay.example.com/api/main/Repay/wxqiye", true},
      {"HTTPS://pay.example.com", true},
      {"http://127.0.0.1:18650/api/main/Repay/wxqiye", true},
      {"http://127.8.9.10/x", true},
      {"http://localhost:8080/sns/userinfo?x=1", true},
      {"http://LocalHost", true},
      {"http://[::1]:18650/", true},
      {"http://user@127.0.0.1/", true},
      {"http://pay.example.com/api", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://127.0.0/", false},
      {"http://127.0.0.256/", false},
      {"http://localhost.example.com/", false},
      {"http://127.0.0.1@pay.example.com/", false},
      {"http://[::2]/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1:18650/api", false},
      {"https:///nohost", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    // An empty result means allowed, hence the negation.
    EXPECT_EQ(!SecureAddress::Refusal(url).has_value(), allowed) << url;
  }
  // The refusal names the address, never its query.
  const auto refusal = SecureAddress::Refusal("http://pay.example.com/p?code=secret");
  // The text is read through the optional below, so it must be there.
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("http://pay.example.com/p"), std::string::npos);
  EXPECT_EQ(refusal->find("secret"), std::string::npos);
}

}  // namespace
