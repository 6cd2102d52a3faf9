// The game's log: debug lines behind a switch, info and error lines always; one replaceable
// sink.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Error };

struct Log {
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text);
  // A fact worth one line that is no fault (such as a run without a server).
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  static void SetDebugEnabled(bool enabled);
  static bool IsDebugEnabled();

  // Replaces where lines go (stderr by default); an empty sink restores stderr.
  static void SetSink(Sink sink);
};

}  // namespace platform
