// Strict and bounded: anything this server's clients never send (chunked bodies, folded
// headers, a malformed length) is refused rather than guessed at.
#include "http/request_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace reportd {
namespace {

using Status = RequestHead::Status;

// Turns the bytes received so far into a request head or a refusal carrying the HTTP status to
// answer with. ParseRequestHead looks for the blank line first; until it arrives the result is
// Incomplete and nothing is kept, so the next call starts again from the request's first byte.
// Then the request line is split, and each header line is checked and copied with its name in
// lower case. The first broken rule ends the parse.
RequestHead Refuse(int status) {
  RequestHead head;
  head.status = Status::Refused;
  head.refusal = status;
  return head;
}

bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Whether a comma-separated header value lists `word` (case-insensitive).
bool Lists(std::string_view value, std::string_view word) {
  // `word` must be given in lower case, as only the listed items are lowered. `TE, Close` lists
  // `close`; `closed` does not, since whole items are compared.
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    if (Lower(Trim(value.substr(0, comma))) == word) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

// Splits at the first and last space, so an extra space falls into the target and is refused
// there. `GET /a?b=1 HTTP/1.1` gives method GET, path /a and query b=1. `http10` is never set to
// false here; the caller does that.
bool ParseRequestLine(std::string_view line, HttpRequest& request, bool& http10) {
  const std::size_t first = line.find(' ');
  const std::size_t last = line.rfind(' ');
  if (first == std::string_view::npos || first == last) return false;
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, last - first - 1);
  const std::string_view version = line.substr(last + 1);
  if (!IsToken(method) || target.empty() || target.front() != '/') return false;
  for (const char c : target) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  if (version == "HTTP/1.0") {
    http10 = true;
  } else if (version != "HTTP/1.1") {
    return false;
  }
  request.method = method;
  const std::size_t q = target.find('?');
  request.path = target.substr(0, q);
  if (q != std::string_view::npos) request.query = target.substr(q + 1);
  return true;
}

}  // namespace

RequestHead ParseRequestHead(std::string_view received, const RequestLimits& limits) {
  const std::size_t end = received.find("\r\n\r\n");
  if (end == std::string_view::npos) {
    // Bounds a head whose blank line never comes: with the default limit, 8192 bytes still wait
    // for more and 8193 are refused.
    return received.size() > limits.maxHeadBytes ? Refuse(431) : RequestHead{};
  }
  if (end + 4 > limits.maxHeadBytes) return Refuse(431);

  RequestHead head;
  HttpRequest& request = head.request;
  // Keeps the CR LF of the last header line, so every line in the view ends with one and the
  // searches below cannot fail.
  std::string_view lines = received.substr(0, end + 2);
  const std::size_t lineEnd = lines.find("\r\n");
  bool http10 = false;
  if (!ParseRequestLine(lines.substr(0, lineEnd), request, http10)) {
    // A version we do not speak is named as such; anything else is a bad request.
    const std::string_view line = lines.substr(0, lineEnd);
    return Refuse(line.rfind(" HTTP/") != std::string_view::npos && !line.ends_with(" HTTP/1.0") &&
                          !line.ends_with(" HTTP/1.1")
                      ? 505
                      : 400);
  }
  lines.remove_prefix(lineEnd + 2);

  std::optional<std::size_t> length;
  bool close = http10;
  while (!lines.empty()) {
    const std::size_t next = lines.find("\r\n");
    const std::string_view line = lines.substr(0, next);
    lines.remove_prefix(next + 2);
    const std::size_t colon = line.find(':');
    // A folded line or a space before the colon fails here, because neither is a token.
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return Refuse(400);
    if (request.headers.size() >= limits.maxHeaders) return Refuse(431);
    std::string name = Lower(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    for (const char c : value) {
      if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == 0x7f) return Refuse(400);
    }
    if (name == "content-length") {
      std::size_t n = 0;
      const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The number must fill the whole value: `12a`, `+5` and an overflowing length are all
      // refused. A repeated header passes only with the same number, so the body has one possible
      // end.
      if (value.empty() || error != std::errc() || at != value.data() + value.size() ||
          (length && *length != n)) {
        return Refuse(400);
      }
      length = n;
    } else if (name == "transfer-encoding") {
      // Ignoring this header would let chunk bytes be taken for the next request.
      return Refuse(501);
    } else if (name == "connection") {
      if (Lists(value, "close")) close = true;
      // HTTP/1.0 closes unless asked to stay open; HTTP/1.1 is the reverse.
      if (http10 && Lists(value, "keep-alive")) close = false;
    } else if (name == "expect") {
      if (Lower(value) != "100-continue") return Refuse(417);
      head.expectContinue = !http10;
    }
    request.headers.emplace_back(std::move(name), std::string(value));
  }
  head.bodyBytes = length.value_or(0);
  if (head.bodyBytes > limits.maxBodyBytes) return Refuse(413);
  request.keepAlive = !close;
  head.headBytes = end + 4;
  head.status = Status::Complete;
  return head;
}

}  // namespace reportd
