// System or manual wall clock.
#include "platform/clock.h"

#include <ctime>

namespace platform {
namespace {

// Serves either system time or a hand-set time, chosen by one flag that each reading checks.
bool g_manual = false;
UtcTime g_now{};
std::chrono::seconds g_localOffset{0};

std::chrono::seconds SystemLocalOffset() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

UtcTime Clock::UtcNow() { return g_manual ? g_now : std::chrono::system_clock::now(); }

// In manual mode with an offset of 3600 seconds, 23:30 UTC reads as 00:30 the next day.
UtcTime Clock::LocalNow() { return UtcNow() + (g_manual ? g_localOffset : SystemLocalOffset()); }

void Clock::SetManual(UtcTime now) {
  g_manual = true;
  g_now = now;
}

void Clock::Advance(std::chrono::duration<double> elapsed) {
  // Fractions finer than the system clock's tick are cut off.
  g_now += std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void Clock::SetManualLocalOffset(std::chrono::seconds offset) { g_localOffset = offset; }

void Clock::UseSystem() {
  g_manual = false;
  // Keeps an old offset from leaking into the next manual session.
  g_localOffset = std::chrono::seconds{0};
}

bool Clock::IsManual() { return g_manual; }

}  // namespace platform
