// Reads the head of an HTTP/1.x request (request line and headers) from the bytes received
// so far, within fixed bounds; the body is framed by Content-Length only.
#pragma once

#include <cstddef>
#include <string_view>

#include "http/http_message.h"

namespace reportd {

struct RequestLimits {
  std::size_t maxHeadBytes = 8 * 1024;  // request line and headers together
  std::size_t maxHeaders = 64;
  std::size_t maxBodyBytes = 64 * 1024;
};

struct RequestHead {
  enum class Status { Incomplete, Complete, Refused };
  Status status = Status::Incomplete;
  // Refused: the answer's status (400, 413, 417, 431, 501 or 505); the connection closes after it.
  int refusal = 0;
  std::size_t headBytes = 0;  // Complete: where the body starts
  std::size_t bodyBytes = 0;  // Complete: the Content-Length
  bool expectContinue = false;
  HttpRequest request;  // Complete: everything but the body
};

// Parses `received`, which starts at the first byte of a request.
RequestHead ParseRequestHead(std::string_view received, const RequestLimits& limits);

}  // namespace reportd
