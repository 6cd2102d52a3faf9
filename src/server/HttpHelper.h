// The form-and-query request utility of the plain reports and the WeChat requests; answers
// come back as text or bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/node.h"
#include "platform/web_request.h"

struct HttpHelper {
  // The codes are inverted on purpose: callers pass POST for a GET with a query string,
  // and GET for a POST with a form body.
  enum class MethodType : int { GET = 0, POST = 1 };

  struct DownloadHanlderType {
    static constexpr std::string_view kHttpTEXT = "TEXT";
    static constexpr std::string_view kHttpBYTE = "BYTE";
  };

  using Bytes = std::vector<std::uint8_t>;
  using Value = std::variant<int, float, std::string, Bytes>;

  // Fields in insertion order; setting a key again replaces its value in place.
  class Fields {
   public:
    Fields() = default;
    Fields(std::initializer_list<std::pair<std::string, Value>> items);
    void Set(std::string key, Value value);
    const std::vector<std::pair<std::string, Value>>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

   private:
    std::vector<std::pair<std::string, Value>> items_;
  };

  using Answer = std::variant<std::string, Bytes>;
  using SuccessCallback = std::function<void(const Answer&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  // Starts the request routine on `owner` (the scene object the request belongs to; its
  // end stops the routine and aborts the request). Callbacks run from the frame loop. Any
  // method value other than GET and POST sends nothing.
  static void Request(platform::Behaviour& owner, const std::string& url, MethodType method,
                      const Fields& fields, SuccessCallback onSuccess, ErrorCallback onError,
                      std::string_view dataType);

  // The address of a query request: url, "?" (or "&" when url has one), then key=value
  // pairs joined by "&", each key and value percent-encoded.
  static std::string QueryAddress(const std::string& url, const Fields& fields);
  // A field value as sent: ints in decimal, floats in general form with up to 7
  // significant digits, texts and bytes unchanged.
  static std::string ValueText(const Value& value);
  // RFC 3986 percent-encoding: every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX.
  static std::string PercentEncode(std::string_view text);

  static constexpr long kConnectTimeoutMs = 5000;
  static constexpr long kTotalTimeoutMs = 10000;
};
