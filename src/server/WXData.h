// The WeChat token answer of the last login (it holds secrets: never logged).
#pragma once

#include <string>

struct WXData {
  std::string access_token{};
  int expires_in = 0;
  std::string refresh_token{};
  std::string openId{};
  std::string scope{};
  std::string unionId{};
};
