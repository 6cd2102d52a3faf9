// Log lines go to stderr unless a sink is installed (tests capture them this way).
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

bool g_debugEnabled = false;
Log::Sink g_sink;

void Write(LogLevel level, std::string_view text) {
  if (g_sink) {
    g_sink(level, text);
    return;
  }
  const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Info ? "info" : "debug";
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log::Debug(std::string_view text) {
  if (g_debugEnabled) Write(LogLevel::Debug, text);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetDebugEnabled(bool enabled) { g_debugEnabled = enabled; }

bool Log::IsDebugEnabled() { return g_debugEnabled; }

void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

}  // namespace platform
