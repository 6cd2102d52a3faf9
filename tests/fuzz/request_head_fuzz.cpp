// Any bytes as the start of a request to the report server: the head parser must end in one
// of its three outcomes, within its bounds, and its query lookups must read any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "http/request_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  reportd::RequestLimits limits;
  limits.maxHeadBytes = 512;
  limits.maxHeaders = 8;
  limits.maxBodyBytes = 256;
  const reportd::RequestHead head = reportd::ParseRequestHead(text, limits);
  if (head.status == reportd::RequestHead::Status::Complete) {
    if (head.headBytes > size || head.headBytes > limits.maxHeadBytes ||
        head.bodyBytes > limits.maxBodyBytes || head.request.headers.size() > limits.maxHeaders ||
        !head.request.path.starts_with('/')) {
      std::abort();
    }
    for (const auto& [name, value] : reportd::ParseQuery(head.request.query)) {
      (void)head.request.Param(name);
    }
  } else if (head.status == reportd::RequestHead::Status::Refused && head.refusal < 400) {
    std::abort();
  } else if (head.status == reportd::RequestHead::Status::Incomplete &&
             size > limits.maxHeadBytes) {
    std::abort();
  }
  return 0;
}
