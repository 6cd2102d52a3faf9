// The scheme and host check of the addresses that carry money and identity.
#include "server/SecureAddress.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Four dotted decimal parts of 0..255 each, the first 127.
bool IsLoopbackIpv4(std::string_view host) {
  int parts = 0;
  std::size_t at = 0;
  while (at <= host.size()) {
    const std::size_t end = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, end - at);
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    // At most three digits get here, so stoi can neither throw nor overflow.
    const int value = std::stoi(std::string(part));
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    at = end + 1;
  }
  return parts == 4;
}

// The host of an authority "user@host:port", brackets of an IPv6 literal removed.
std::string_view HostOf(std::string_view authority) {
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string_view{} : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool SecureAddress::IsLoopbackHost(std::string_view host) {
  const std::string lower = Lower(host);
  return lower == "localhost" || lower == "::1" || IsLoopbackIpv4(lower);
}

std::optional<std::string> SecureAddress::Refusal(std::string_view url) {
  const std::string_view shown = url.substr(0, url.find_first_of("?#"));
  const std::size_t schemeEnd = url.find("://");
  const std::string scheme =
      Lower(url.substr(0, schemeEnd == std::string_view::npos ? 0 : schemeEnd));
  if (schemeEnd == std::string_view::npos || (scheme != "https" && scheme != "http")) {
    return "refused: \"" + std::string(shown) + "\" is not an https:// address";
  }
  std::string_view rest = url.substr(schemeEnd + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::string_view host = HostOf(authority);
  if (host.empty()) return "refused: \"" + std::string(shown) + "\" names no host";
  if (scheme == "http" && !IsLoopbackHost(host)) {
    return "refused: \"" + std::string(shown) +
           "\" is plain http:// to a host that is not loopback; use https://";
  }
  return std::nullopt;
}
