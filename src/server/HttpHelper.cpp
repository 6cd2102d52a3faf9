// Query and form requests of the plain reports.
#include "server/HttpHelper.h"

#include <charconv>

#include "platform/log.h"
#include "platform/routine.h"

// Builds requests from a list of named fields and runs each as a coroutine of the given owner.
// Fields keeps one value per key, and ValueText and PercentEncode turn the entries into a query, a
// form body or separate form parts. Request puts address and payload together and then starts
// RequestRoutine, which waits for the end. The routine passes the error text to the error
// callback, or the body to the success callback as text or bytes, as dataType asks.
HttpHelper::Fields::Fields(std::initializer_list<std::pair<std::string, Value>> items) {
  for (const auto& [key, value] : items) Set(key, value);
}

// A known key keeps its place and only its value changes: setting a=1, b=2 and then a=3 gives a=3,
// b=2. The order matters because requests list the fields in it.
void HttpHelper::Fields::Set(std::string key, Value value) {
  for (auto& item : items_) {
    if (item.first == key) {
      item.second = std::move(value);
      return;
    }
  }
  items_.emplace_back(std::move(key), std::move(value));
}

std::string HttpHelper::ValueText(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char buffer[32];
    // At most seven significant digits, whatever the locale: 0.1f gives 0.1 and 1234567.875f gives
    // 1234568. No terminator is written, so result.ptr marks the end.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, *f, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
  }
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  // The last case is taken without a test; std::get would throw if Value held a type not handled
  // above.
  const Bytes& bytes = std::get<Bytes>(value);
  return std::string(bytes.begin(), bytes.end());
}

std::string HttpHelper::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Made unsigned first, since char may be signed and a negative value would give a negative
    // index into kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                            (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' || b == '~';
    if (unreserved) {
      out += c;
    } else {
      // Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter such as é becomes
      // %C3%A9.
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string HttpHelper::QueryAddress(const std::string& url, const Fields& fields) {
  std::string query;
  for (const auto& [key, value] : fields.Items()) {
    query += PercentEncode(key);
    query += '=';
    query += PercentEncode(ValueText(value));
    // The last separator is trimmed after the loop. Encoded text holds no raw &, so the trimming
    // cannot eat into a value.
    query += '&';
  }
  while (!query.empty() && query.back() == '&') query.pop_back();
  // An address that already has a query is extended: x?a=1 with b=2 gives x?a=1&b=2. Without
  // fields the separator still stays, so x gives x?.
  return url + (url.find('?') != std::string::npos ? "&" : "?") + query;
}

namespace {

platform::Routine RequestRoutine(platform::WebRequestOptions options,
                                 HttpHelper::SuccessCallback onSuccess,
                                 HttpHelper::ErrorCallback onError, std::string dataType) {
  const std::shared_ptr<platform::WebRequest> request =
      platform::WebClient::Current().Send(std::move(options));
  // Tied to the coroutine frame, so it is also destroyed when the routine is dropped during the
  // wait.
  const platform::RequestRelease release(request);
  co_await platform::WaitUntil{[&request] { return request->IsDone(); }};
  const platform::WebResponse& r = request->Response();
  if (r.result != platform::WebResult::Success) {
    platform::Log::Debug("Request Error: " + r.error);
    if (onError) onError(r.error);
    co_return;
  }
  if (dataType == HttpHelper::DownloadHanlderType::kHttpTEXT) {
    if (onSuccess) onSuccess(HttpHelper::Answer{r.body});
  } else if (dataType == HttpHelper::DownloadHanlderType::kHttpBYTE) {
    if (onSuccess) onSuccess(HttpHelper::Answer{HttpHelper::Bytes(r.body.begin(), r.body.end())});
  } else {
    // With any other dataType neither callback runs, even though the request succeeded.
    platform::Log::Error("不能这样...");
  }
}

}  // namespace

void HttpHelper::Request(platform::Behaviour& owner, const std::string& url, MethodType method,
                         const Fields& fields, SuccessCallback onSuccess, ErrorCallback onError,
                         std::string_view dataType) {
  platform::WebRequestOptions request;
  request.connectTimeout = std::chrono::milliseconds(kConnectTimeoutMs);
  request.totalTimeout = std::chrono::milliseconds(kTotalTimeoutMs);
  if (method == MethodType::POST) {
    request.method = "GET";
    request.url = QueryAddress(url, fields);
  } else if (method == MethodType::GET) {
    request.method = "POST";
    request.url = url;
    bool anyBytes = false;
    // One Bytes field is enough to send all the fields as form parts; otherwise they are joined
    // into one urlencoded body.
    for (const auto& item : fields.Items()) anyBytes |= std::holds_alternative<Bytes>(item.second);
    if (anyBytes) {
      for (const auto& [key, value] : fields.Items()) {
        request.form.push_back({key, ValueText(value), std::holds_alternative<Bytes>(value)});
      }
    } else {
      std::string body;
      for (const auto& [key, value] : fields.Items()) {
        if (!body.empty()) body += '&';
        body += PercentEncode(key) + "=" + PercentEncode(ValueText(value));
      }
      request.body = std::move(body);
      request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
  } else {
    // Any other method sends nothing and calls neither callback.
    return;
  }
  // dataType is copied into a string because the routine reads it after the wait, when the
  // caller's view may no longer be valid.
  owner.StartCoroutine(RequestRoutine(std::move(request), std::move(onSuccess), std::move(onError),
                                      std::string(dataType)));
}
