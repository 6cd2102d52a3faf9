// Header and query lookups of a request, and the query decoding they share with the routes.
#include "http/http_message.h"

namespace reportd {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign counts as an escape only with two hexadecimal digits after it: "%41" gives 4
    // * 16 + 1 = 65, "A". A cut-off "%4" or a malformed "%zz" is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else if (text[i] == '+') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> fields;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    // Without another '&', substr takes the whole rest. Splitting comes before decoding, so an
    // encoded "%26" stays inside its value.
    const std::string_view pair = query.substr(0, amp);
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      // Only the first '=' separates: "a=b=c" gives "a" and "b=c", and a bare "a" gives "a" with
      // an empty value.
      fields.emplace_back(Decode(pair.substr(0, eq)), eq == std::string_view::npos
                                                          ? std::string()
                                                          : Decode(pair.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return fields;
}

std::string HttpRequest::Header(std::string_view name) const {
  // The comparison is exact, so `name` must be in lower case like the stored names.
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return {};
}

std::string HttpRequest::Param(std::string_view name) const {
  // The query is parsed anew on each call. The loop keeps that temporary list alive, so the value
  // can be moved out of it.
  for (auto& [key, value] : ParseQuery(query)) {
    if (key == name) return std::move(value);
  }
  return {};
}

}  // namespace reportd
