// The game's time that never runs back, and its save.
#include "core/GameClock.h"

#include <algorithm>
#include <string>

#include "core/Helper.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace {

// The latest time seen, the real seconds of the frame loop at that moment, and what the save
// holds.
platform::UtcTime g_latest{};
double g_realAtLatest = 0.0;
platform::UtcTime g_saved{};

platform::UtcTime Stored(std::string_view key) {
  platform::UtcTime when{};
  const std::string text = platform::SettingsStore::Current().GetString(key, "");
  if (!text.empty() && !Helper::TryParseUtcTime(text, when)) {
    platform::Log::Error("saved \"" + std::string(key) + "\" '" + text +
                         "' is not a time; not counted");
    return {};
  }
  return when;
}

}  // namespace

platform::UtcTime GameClock::Now() {
  const platform::UtcTime wall = platform::Clock::UtcNow();
  const double real = platform::Time::unscaledTime();
  // A new frame loop starts its real time at 0 again: no time is known to have passed.
  if (real < g_realAtLatest) g_realAtLatest = real;
  const auto passed = std::chrono::duration_cast<platform::UtcTime::duration>(
      std::chrono::duration<double>(real - g_realAtLatest));
  g_latest = std::max(wall, g_latest + passed);
  g_realAtLatest = real;
  return g_latest;
}

void GameClock::Load() {
  g_saved = Stored(kLatestKey);
  g_latest = std::max(g_saved, Stored("PlayerTimeOnline"));
  g_realAtLatest = platform::Time::unscaledTime();
  const platform::UtcTime wall = platform::Clock::UtcNow();
  if (g_latest > wall) {
    platform::Log::Debug(
        "the clock is behind the latest time the game has seen by " +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(g_latest - wall).count()) +
        " s; time away counts from there");
  }
}

void GameClock::Save() {
  const platform::UtcTime now = Now();
  if (now - g_saved < std::chrono::seconds(1)) return;
  platform::SettingsStore::Current().SetString(kLatestKey, Helper::UtcNowToString(now));
  g_saved = now;
}

void GameClock::Reset() {
  g_latest = {};
  g_realAtLatest = 0.0;
  g_saved = {};
}
