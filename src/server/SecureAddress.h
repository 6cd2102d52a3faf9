// Where money and identity may travel: to https:// addresses, or to plain http:// only on a
// loopback host (127.0.0.0/8, ::1, localhost), which is how the reference server runs in
// development.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SecureAddress {
  // Nothing when `url` may carry money or identity; otherwise why not, naming the address
  // without its query.
  static std::optional<std::string> Refusal(std::string_view url);
  static bool IsLoopbackHost(std::string_view host);
};
