// Remote settings: named int, 64-bit int and bool values delivered once at start with a
// completion event. The source is a JSON object in a file, or at an http(s):// address
// fetched through the web client; a failed read completes with no values, so every reader
// gets its default.
//
// Implemented: one read per Fetch, numbers and JSON booleans, the completion event.
// Not implemented: refreshing while the game runs, conditions or user targeting.
#pragma once

#include <string>
#include <string_view>

#include "platform/event.h"

namespace platform {

struct RemoteSettings {
  // Reads `source`: a path, or an address starting with http:// or https://. An empty
  // source completes at once with no values. A file completes before Fetch returns, an
  // address once its answer arrives in a later frame.
  static void Fetch(const std::string& source);
  static bool IsCompleted();
  // Fired on each completion.
  static Event<>& completed();

  // A value of the last completed read, or the fallback when it gave none of that kind.
  static int GetInt(std::string_view name, int fallback);
  static long long GetInt64(std::string_view name, long long fallback);
  static bool GetBool(std::string_view name, bool fallback);

  // Forgets the values, the completion and the listeners.
  static void Reset();
};

}  // namespace platform
