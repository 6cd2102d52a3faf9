// Remote settings read from a JSON file or a web address.
#include "platform/remote_settings.h"

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/web_request.h"

namespace platform {
namespace {

// Loads one JSON object of named values from a file or a web address and answers typed lookups
// from it. A read that ends, failed or not, goes through Complete, which swaps in the new values,
// sets the flag and fires the event. A file or an empty source gets there within Fetch, a web
// request from its callback. The getters search the shared State and never wait for a read.
struct State {
  Json values = Json::object();
  bool completed = false;
  Event<> completed_event;
  std::shared_ptr<WebRequest> request;
};

State& Current() {
  static State state;
  return state;
}

void Complete(std::string_view text, std::string_view source) {
  State& state = Current();
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so
  // the check below covers both bad syntax and a wrong top-level type.
  Json values = Json::parse(text, nullptr, false);
  if (!values.is_object()) {
    Log::Error("remote settings: " + std::string(source) + " is not a JSON object");
    values = Json::object();
  }
  state.values = std::move(values);
  state.completed = true;
  // Comes last, so listeners already see the new values and IsCompleted true.
  state.completed_event.Invoke();
}

const Json* Find(std::string_view name) {
  const Json& values = Current().values;
  auto it = values.find(name);
  return it == values.end() ? nullptr : &*it;
}

}  // namespace

void RemoteSettings::Fetch(const std::string& source) {
  State& state = Current();
  if (source.empty()) {
    Complete("{}", "no source");
    return;
  }
  if (source.starts_with("http://") || source.starts_with("https://")) {
    WebRequestOptions options;
    options.url = source;
    options.connectTimeout = std::chrono::milliseconds(5000);
    options.totalTimeout = std::chrono::milliseconds(10000);
    options.maxAnswerBytes = std::size_t{64} << 10;
    state.request = WebClient::Current().Send(std::move(options), [](const WebResponse& r) {
      // Dropped before Complete runs the listeners, so a request that a listener starts with Fetch
      // is not the one cleared here.
      Current().request.reset();
      if (r.result != WebResult::Success) {
        Log::Error("remote settings: the request failed: " + r.error);
        Complete("{}", "the answer");
        return;
      }
      Complete(r.body, "the answer");
    });
    return;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    Log::Error("remote settings: cannot read " + source);
    Complete("{}", source);
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Complete(text.str(), source);
}

bool RemoteSettings::IsCompleted() { return Current().completed; }

Event<>& RemoteSettings::completed() { return Current().completed_event; }

int RemoteSettings::GetInt(std::string_view name, int fallback) {
  const long long value = GetInt64(name, fallback);
  // Narrowing would change a value outside int: with a 32-bit int, 3000000000 gives the fallback
  // instead.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  return static_cast<int>(value);
}

long long RemoteSettings::GetInt64(std::string_view name, long long fallback) {
  const Json* value = Find(name);
  if (!value) return fallback;
  if (value->is_number_integer()) return value->get<long long>();
  if (value->is_number_unsigned() &&
      value->get<unsigned long long>() <=
          static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
    return static_cast<long long>(value->get<unsigned long long>());
  }
  return fallback;
}

bool RemoteSettings::GetBool(std::string_view name, bool fallback) {
  const Json* value = Find(name);
  // A number such as 1 does not count as true; it gives the fallback.
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

void RemoteSettings::Reset() {
  State& state = Current();
  if (state.request) state.request->Abort();
  state.request.reset();
  state.values = Json::object();
  state.completed = false;
  state.completed_event.RemoveAllListeners();
}

}  // namespace platform
